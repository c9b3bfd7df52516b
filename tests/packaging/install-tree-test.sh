#!/usr/bin/env bash
# Installs the build into an empty DESTDIR under a prefix other than /usr, and checks that
# exactly the expected files arrive there, with their modes, and that AppStream finds the
# desktop entry, the icon and the metainfo of the installed tree consistent.
# Usage: install-tree-test.sh <build dir> <expected files>
set -euo pipefail
build=$1 expected=$2
here=$(dirname "$0")
source "$here/tree-listing.sh"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/opt/zelvano

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
expect_tree "$root" "$prefix" "$expected"
appstreamcli validate-tree --no-net "$root$prefix"
echo "install-tree-test: $(wc -l <"$expected") files as expected under DESTDIR$prefix"
