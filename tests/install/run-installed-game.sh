#!/usr/bin/env bash
# Installs the game the way a player gets it and runs it from the root folder, far from the
# source tree and the build folder:
#   run-installed-game.sh install BUILD_DIR SCENES   cmake --install into a temporary prefix
#   run-installed-game.sh package BUILD_DIR SCENES   the Debian package (cpack), unpacked with
#                                                    dpkg-deb -x
# SCENES is the source tree's scenes/, which must be installed whole.
# Then: `vandor check` must pass on the installed scenes (not the source tree's), a headless run
# of 30 frames must exit 0, and the desktop entry must pass desktop-file-validate.
set -euo pipefail
if (($# != 3)); then
    echo "usage: $0 install|package BUILD_DIR SCENES" >&2
    exit 2
fi
how=$1
build=$(cd "$2" && pwd)
scenes=$(cd "$3" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/vandor-$how.XXXXXX")
trap 'rm -rf "$work"' EXIT

case $how in
    install)
        cmake --install "$build" --prefix "$work/prefix" >/dev/null
        prefix=$work/prefix
        ;;
    package)
        cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
        packages=("$work"/out/vandor_*_amd64.deb)
        [[ -f ${packages[0]} ]] || { echo "cpack made no vandor_*_amd64.deb" >&2; exit 1; }
        echo "package: $(basename "${packages[0]}")"
        dpkg-deb --field "${packages[0]}" Depends
        dpkg-deb -x "${packages[0]}" "$work/root"
        prefix=$work/root/usr
        ;;
    *)
        echo "$0: install or package, not '$how'" >&2
        exit 2
        ;;
esac

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

for file in bin/vandor share/vandor/scenes/build.json share/applications/vandor.desktop \
    share/icons/hicolor/256x256/apps/vandor.png; do
    [[ -e $prefix/$file ]] || fail "$file is not installed"
done
# Every scene file comes along, in its own sub-folder (the levels' files too).
if ! missing=$(diff <(cd "$scenes" && find . -type f | sort) \
    <(cd "$prefix/share/vandor/scenes" && find . -type f | sort)); then
    fail "the installed scenes differ from the source tree's: $missing"
fi
desktop-file-validate "$prefix/share/applications/vandor.desktop" || fail "desktop entry"

cd /
check=$("$prefix/bin/vandor" check 2>&1) || fail "vandor check: $check"
echo "$check"
# The installed game must read its own scenes, not the source tree it was built from.
[[ $check == "scenes in $prefix/share/vandor/scenes: all good" ]] ||
    fail "vandor check did not read the installed scenes"
"$prefix/bin/vandor" --headless --frames 30 --data-dir "$work/data" || fail "--headless --frames 30"
if ((failed == 0)); then echo "the $how ran from /"; fi
exit "$failed"
