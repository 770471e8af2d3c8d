#!/usr/bin/env bash
# Installs what the game needs on a Debian machine (packages from tools/packages.txt,
# fonts from Debian's font packages) and configures + builds the project.
# Usage: tools/setup.sh BUILD_TYPE [CMAKE_OPTION...]   (Release or RelWithDebInfo; the
# options, say -DNAME=VALUE, go to the configure step)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_type="${1:-Release}"
shift || true

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$root/tools/packages.txt")
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# Fonts are taken from Debian's packages at set-up time and never committed.
install_font() {
    local from="$1" to="$2"
    mkdir -p "$(dirname "$to")"
    if ! cmp -s "$from" "$to" 2>/dev/null; then cp "$from" "$to"; fi
}
install_font /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf "$root/fonts/arial.ttf"
install_font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf "$root/fonts/LuckiestGuy.ttf"
install_font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf "$root/assets/LuckiestGuy.ttf"
# Their licences travel with them, copied the same way (the install puts them beside the fonts).
install_font /usr/share/doc/fonts-liberation2/copyright "$root/fonts/LiberationSans.copyright"
install_font /usr/share/doc/fonts-comfortaa/copyright "$root/fonts/Comfortaa.copyright"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="$build_type" "$@" > /dev/null
cmake --build "$root/build" -j"$(nproc)"
