#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds.
# Usage: package.sh [BUILD_DIR]   (default: a release build in build/release)
# With BUILD_DIR the build there is packaged as it is configured.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-}
if [ -z "$dir" ]; then
    dir=$root/build/release
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNUMERELLE_BENCH=OFF
fi
cmake --build "$dir" -j "$(nproc)"

rm -f "$dir"/numerelle_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
debs=("$dir"/numerelle_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package.sh: cpack made no single .deb in $dir" >&2; exit 1; }
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
echo "$info"
echo "$contents"

failed=0
depends=$(dpkg-deb --field "$deb" Depends)
for wanted in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
              fonts-noto-cjk fonts-wqy-zenhei fonts-arphic-uming fonts-liberation2; do
    grep -Eq "(^|, )$wanted( |,|$)" <<<"$depends" || { echo "package.sh: Depends lacks $wanted" >&2; failed=1; }
done
for path in ./usr/bin/numerelle ./usr/libexec/numerelle/numerelle-gui \
            ./usr/share/applications/numerelle.desktop \
            ./usr/share/icons/hicolor/scalable/apps/numerelle.svg \
            ./usr/share/man/man1/numerelle.1.gz \
            ./usr/share/metainfo/io.github.numerelle.Numerelle.metainfo.xml; do
    grep -q " $path\$" <<<"$contents" || { echo "package.sh: the package lacks $path" >&2; failed=1; }
done
[ $failed -eq 0 ] || exit 1
echo "package.sh: $deb"
