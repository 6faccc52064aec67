#!/bin/bash
# Builds the Debian package from a configured and built packaging tree: stages the installed files,
# compresses the documentation, fills the control file with the shared-library dependencies, the
# architecture and the installed size, and writes <package>_<version>_<arch>.deb into OUT_DIR.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
build=$(realpath "$1")
out=$(realpath "$2")
package=$(sed -n 's/^Package: //p' "$build/debian/control")
# Where the Debian tools expect a package's files to be staged.
stage="$build/debian/$package"

umask 022
rm -rf "$stage" "$build/debian/files" "$build/debian/substvars"
DESTDIR="$stage" cmake --install "$build" >/dev/null
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage"/usr/bin/*
gzip -9n "$stage"/usr/share/man/man1/*.1 "$stage/usr/share/doc/$package/changelog"
mkdir "$stage/DEBIAN"

cd "$build"
dpkg-shlibdeps -Tdebian/substvars "$stage"/usr/bin/*
dpkg-gencontrol -P"$stage" -Tdebian/substvars
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$stage/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$out"
