#!/usr/bin/env bash
# Unpacks the Debian package into an empty root, checks its files, and starts what it
# installed: the window program through its desktop entry's command line, offscreen, for one
# run that ends after the first chart (the settings file it writes on closing shows that the
# run went through start-up, drawing and the close handler); then each further program
# named, asking for its version.
# Usage: package-test.sh <package.deb> <expected files> <desktop id> [<program>...]
set -euo pipefail
deb=$1 expected=$2 desktop_id=$3
shift 3
here=$(dirname "$0")
source "$here/tree-listing.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"
expect_tree "$root" /usr "$expected"
# Native Wayland needs Qt's Wayland platform plugin, which the package recommends.
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland ||
    { echo "package-test: the package does not recommend qt6-wayland" >&2; exit 1; }

# A sealed session: the unpacked programs first on the PATH, a fresh home, no display.
export PATH="$root/usr/bin:$PATH" HOME=$work/home XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

entry=$root/usr/share/applications/$desktop_id.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || { echo "package-test: no Exec line in $entry" >&2; exit 1; }
read -r -a argv <<<"$command"
[ "$(command -v "${argv[0]}")" = "$root/usr/bin/${argv[0]}" ] ||
    { echo "package-test: $entry runs ${argv[0]}, which the package does not install" >&2; exit 1; }
timeout 60 "${argv[@]}" --quit-after-first-chart
[ -s "$XDG_CONFIG_HOME/Zelvano/settings.reg" ] ||
    { echo "package-test: ${argv[0]} ended without storing its settings" >&2; exit 1; }
echo "package-test: ${argv[0]} drew its chart, closed and stored its settings"

for program in "$@"; do
    version=$(timeout 60 "$root/usr/bin/$program" --version)
    [ -n "$version" ] || { echo "package-test: $program --version printed nothing" >&2; exit 1; }
    echo "package-test: $program --version: $version"
done

# The command-line renderer's module, where the install put it: an SVG picture needs it.
if [ -x "$root/usr/bin/zelvano-chart" ]; then
    timeout 60 zelvano-chart --no-settings --birth 1990-03-15 --days 31 --out "$work/chart.svg"
    grep -q "<svg" "$work/chart.svg" ||
        { echo "package-test: zelvano-chart wrote no SVG picture" >&2; exit 1; }
    echo "package-test: zelvano-chart loaded its module and drew an SVG picture"
fi
