# Shared by the install and package checks: compares the files under <root> with a list of
# "<mode> <path below the prefix>" lines (etc/ beside /usr for the prefix /usr), and fails with the difference.
expect_tree() {
    local root=$1 prefix=$2 expected=$3
    local want got
    want=$(sed "s|^\([0-7]*\) |\1 ${prefix#/}/|" "$expected" | LC_ALL=C sort)
    # Under the prefix /usr the configuration goes to /etc, as GNUInstallDirs places it.
    [ "$prefix" != /usr ] || want=$(sed 's| usr/etc/| etc/|' <<<"$want" | LC_ALL=C sort)
    got=$(cd "$root" && find . ! -type d -printf '%m %P\n' | LC_ALL=C sort)
    if [ "$want" != "$got" ]; then
        echo "files under $root differ from $expected (< expected, > found):" >&2
        diff <(echo "$want") <(echo "$got") >&2
        return 1
    fi
}
