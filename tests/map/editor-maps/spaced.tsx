<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="spaced" tilewidth="32" tileheight="32" spacing="2" margin="2" tilecount="3" columns="3">
 <image source="tiles.png" width="128" height="64"/>
</tileset>
