/*
 * Loads a tile map's XML into plain structs in a single pass. The constructor does all the
 * parsing: it reads the file into a buffer, lets rapidxml build a tree over it, then walks map,
 * tilesets, layers and object groups in turn. Each value is copied out through two small helpers,
 * so nothing kept points into the buffer or tree once the constructor returns. Later lookups
 * search only those copies.
 */
#include "CourseMapFile.hpp"

#include <rapidxml/rapidxml.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
std::string attribute(rapidxml::xml_node<>* node, const char* name)
{
    // An absent attribute gives "", so it can't be told from an empty one.
    rapidxml::xml_attribute<>* a = node->first_attribute(name);
    return a ? a->value() : "";
}

int number(rapidxml::xml_node<>* node, const char* name)
{
    // atoi stops at the first character that doesn't fit: "12.5" gives 12, while "" or plain text
    // gives 0.
    return std::atoi(attribute(node, name).c_str());
}
} // namespace

std::string CourseMapFile::Object::get(const std::string& property) const
{
    const auto found = properties.find(property);
    return found == properties.end() ? "" : found->second;
}

float CourseMapFile::Object::number(const std::string& property) const
{
    return static_cast<float>(std::atof(get(property).c_str()));
}

CourseMapFile::CourseMapFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // rapidxml needs zero-terminated text and parses it in place, so the buffer must be writable
    // and outlive the document.
    text.push_back('\0');
    rapidxml::xml_document<> document;
    document.parse<0>(text.data());
    rapidxml::xml_node<>* map = document.first_node("map");
    if (!map)
        throw std::runtime_error(path + " has no <map>");
    width = ::number(map, "width");
    height = ::number(map, "height");
    tileWidth = ::number(map, "tilewidth");
    tileHeight = ::number(map, "tileheight");
    orientation = attribute(map, "orientation");
    // A repeated name overwrites the earlier value here; layer properties, held in a vector, keep
    // repeats and file order.
    if (auto* list = map->first_node("properties"))
        for (auto* p = list->first_node("property"); p; p = p->next_sibling("property"))
            properties[attribute(p, "name")] = attribute(p, "value");
    for (auto* t = map->first_node("tileset"); t; t = t->next_sibling("tileset"))
    {
        rapidxml::xml_node<>* image = t->first_node("image");
        tilesets.push_back({::number(t, "firstgid"), attribute(t, "name"), image ? attribute(image, "source") : ""});
    }
    for (auto* l = map->first_node("layer"); l; l = l->next_sibling("layer"))
    {
        Layer layer{attribute(l, "name"), ::number(l, "width"), ::number(l, "height"), {}, {}};
        if (auto* data = l->first_node("data"))
        {
            const char* p = data->value();
            while (*p)
            {
                char* end = nullptr;
                const long v = std::strtol(p, &end, 10);
                // No number starts here, as at a comma, so step one character on; otherwise the
                // loop would never end. "5,0,12" yields 5, 0 and 12.
                if (end == p)
                    ++p;
                else
                {
                    layer.tiles.push_back(static_cast<int>(v));
                    p = end;
                }
            }
        }
        if (auto* props = l->first_node("properties"))
            for (auto* p = props->first_node("property"); p; p = p->next_sibling("property"))
                layer.properties.emplace_back(attribute(p, "name"), attribute(p, "value"));
        layers.push_back(layer);
    }
    // Objects of all groups go into one list, without their group's name.
    for (auto* g = map->first_node("objectgroup"); g; g = g->next_sibling("objectgroup"))
        for (auto* o = g->first_node("object"); o; o = o->next_sibling("object"))
        {
            Object object{attribute(o, "name"), ::number(o, "x"), ::number(o, "y"), ::number(o, "width"),
                          ::number(o, "height"), {}};
            if (auto* props = o->first_node("properties"))
                for (auto* p = props->first_node("property"); p; p = p->next_sibling("property"))
                    object.properties[attribute(p, "name")] = attribute(p, "value");
            objects.push_back(object);
        }
}

std::vector<CourseMapFile::Object> CourseMapFile::named(const std::string& name) const
{
    std::vector<Object> result;
    for (const Object& o : objects)
        if (o.name == name)
            result.push_back(o);
    return result;
}
