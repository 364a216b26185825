#!/usr/bin/env bash
# Installs Curvix into a temporary prefix and checks every installed file with the validator of its
# kind. A file that no check knows about fails as well, so every new install rule needs its check.
# Usage: check-install.sh CMAKE BUILD_DIR VERSION WITH_GUI(0|1)
set -uo pipefail
cmake=$1 build=$2 version=$3 with_gui=$4

app_id=org.example.curvix
mime_type=application/x-curvix-document
icon_sizes=(16 22 24 32 48 64 128 256)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
have() { command -v "$1" >/dev/null; }
# Runs a validator that must print nothing: any output is a finding.
silent() {
    local what=$1 out
    shift
    out=$("$@" 2>&1) || {
        fail "$what: $* exited with $?: $out"
        return
    }
    [ -z "$out" ] || fail "$what: $*: $out"
}
# The value of KEY in the [Desktop Entry] group.
desktop_value() {
    awk -F= -v key="$2" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key {
        sub(/^[^=]*=/, ""); print; exit }' "$1"
}
png_field() { od -An -j "$2" -N "$3" -t u1 "$1" | tr -s ' ' | sed 's/^ //; s/ $//'; }
be32() {
    local b
    read -r -a b <<<"$(png_field "$1" "$2" 4)"
    echo $(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install into a temporary prefix failed"
    exit 1
fi

expected=(
    bin/curvix-cli
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/mime/packages/curvix.xml
    share/icons/hicolor/scalable/apps/$app_id.svg
    share/man/man1/curvix.1
    share/man/man1/curvix-cli.1
)
[ "$with_gui" = 1 ] && expected+=(bin/curvix)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done

check_program() {
    local file=$1
    [ -x "$file" ] || fail "$file is not executable"
    [ "$(head -c 4 "$file" | od -An -t x1 | tr -d ' ')" = 7f454c46 ] || fail "$file is not an ELF program"
    if have ldd && ldd "$file" | grep -q 'not found'; then
        fail "$file misses shared libraries: $(ldd "$file" | grep 'not found')"
    fi
}

check_cli() {
    local cli=$1 out
    check_program "$cli"
    out=$("$cli" --version 2>&1) || fail "curvix-cli --version exited with $?"
    [[ $out == *"$version"* ]] || fail "curvix-cli --version does not print $version: $out"
    "$cli" --help >/dev/null 2>&1 || fail "curvix-cli --help exited with $?"
    # The example of the manual page, run by the installed program.
    out=$("$cli" table --text 'y=f2(x)+1' --text 'y=sqrt(x)' 4 -1 2>&1)
    [ "$out" = $'4\t3\n-1\tundefined' ] || fail "the manual's table example prints: $out"
}

# The module of the PNG, SVG and PDF writers, found by the installed tool where it was installed.
check_qtwriters() {
    local module=$1 document=$work/empty.pvx picture=$work/picture.png
    [ "$(head -c 4 "$module" | od -An -t x1 | tr -d ' ')" = 7f454c46 ] || fail "$module is not ELF"
    if have ldd && ldd "$module" | grep -q 'not found'; then
        fail "$module misses shared libraries: $(ldd "$module" | grep 'not found')"
    fi
    # An empty document: magic, client size, colours, centre 0 and 100 pixels per unit, switches.
    {
        printf '\007\000\000\000PVX2.11\100\000\000\000\100\000\000\000'
        head -c 20 /dev/zero
        head -c 20 /dev/zero
        printf '\000\000\000\000\000\000\000\310\005\100'
        printf '\000\000\000\000\000\000\000\310\005\100'
        printf '\000\001\001\001\001\001\000\000\000\000'
    } >"$document"
    "$prefix/bin/curvix-cli" render "$document" "$picture" --size 8x6 2>"$work/render.log" ||
        fail "the installed curvix-cli cannot write a PNG: $(cat "$work/render.log")"
    [ -f "$picture" ] && [ "$(png_field "$picture" 0 4)" = "137 80 78 71" ] ||
        fail "the installed curvix-cli wrote no PNG"
}

check_desktop_entry() {
    local file=$1 out exec icon
    if have desktop-file-validate; then
        # Hints are advice; "Education;Science;Math;" draws one for naming two main categories.
        out=$(desktop-file-validate "$file" 2>&1 | grep -v ': hint: ')
        [ -z "$out" ] || fail "desktop-file-validate: $out"
    else
        fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
    fi
    [ "$(desktop_value "$file" Name)" = Curvix ] || fail "desktop entry: Name is not Curvix"
    [ "$(desktop_value "$file" GenericName)" = "Function Plotter" ] ||
        fail "desktop entry: GenericName is not \"Function Plotter\""
    [ "$(desktop_value "$file" Categories)" = "Education;Science;Math;" ] ||
        fail "desktop entry: Categories are $(desktop_value "$file" Categories)"
    [[ ";$(desktop_value "$file" MimeType);" == *";$mime_type;"* ]] ||
        fail "desktop entry: MimeType does not list $mime_type"
    exec=$(desktop_value "$file" Exec)
    [ "$exec" = "curvix %f" ] || fail "desktop entry: Exec is \"$exec\", not \"curvix %f\""
    if [ "$with_gui" = 1 ] && [ ! -x "$prefix/bin/${exec%% *}" ]; then
        fail "desktop entry: Exec names ${exec%% *}, which is not installed"
    fi
    icon=$(desktop_value "$file" Icon)
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "desktop entry: Icon $icon is not an installed icon"
}

check_metainfo() {
    local file=$1 out launchable release mediatype
    if have appstreamcli; then
        out=$(appstreamcli validate --no-net --strict "$file" 2>&1) || fail "appstreamcli validate: $out"
    else
        fail "appstreamcli is missing (Debian package appstream)"
    fi
    launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$file" 2>/dev/null)
    [ -f "$prefix/share/applications/$launchable" ] ||
        fail "metainfo: launchable $launchable is not an installed desktop entry"
    release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$file" 2>/dev/null)
    [ "$release" = "$version" ] || fail "metainfo: newest release is $release, the build is $version"
    mediatype=$(xmllint --xpath 'string(/component/provides/mediatype)' "$file" 2>/dev/null)
    [ "$mediatype" = "$mime_type" ] || fail "metainfo: provides mediatype $mediatype"
}

# Looks for the shared-mime-info schema where distributions put it; none of them is required.
mime_schema() {
    local candidate
    for candidate in /usr/share/shared-mime-info/shared-mime-info.rng \
        /usr/share/xml/shared-mime-info/shared-mime-info.rng \
        /usr/share/mime/shared-mime-info.rng; do
        [ -f "$candidate" ] && {
            echo "$candidate"
            return
        }
    done
}

# The type the MIME database in DATA_HOME gives FILE, looked up by name and content as file
# managers do.
content_type() {
    XDG_DATA_HOME=$1 XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$2" 2>/dev/null |
        sed -n 's/^ *standard::content-type: //p'
}

check_mime_package() {
    local file=$1 schema data=$work/mime-data samples=$work/samples
    silent "MIME package" xmllint --noout "$file"
    schema=$(mime_schema)
    [ -n "$schema" ] && silent "MIME package" xmllint --noout --relaxng "$schema" "$file"
    if ! have update-mime-database; then
        fail "update-mime-database is missing (Debian package shared-mime-info)"
        return
    fi
    # A database of its own, so that the verdict does not depend on what the install refreshed.
    mkdir -p "$data/mime/packages" "$samples"
    cp "$file" "$data/mime/packages/"
    XDG_DATA_HOME=$data silent "MIME package" update-mime-database "$data/mime"
    grep -qx "[0-9]*:$mime_type:\*\.pvx" "$data/mime/globs2" ||
        fail "MIME database: no *.pvx glob for $mime_type"
    grep -q "^\[[0-9]*:$mime_type\]" "$data/mime/magic" ||
        fail "MIME database: no magic for $mime_type"
    if ! have gio; then
        fail "gio is missing (Debian package libglib2.0-bin): the document type is not tried on files"
        return
    fi
    printf '\007\000\000\000PVX2.11\021\001\000\000' >"$samples/document-without-extension"
    printf '\010\000\000\000PVX2.110' >"$samples/longer-magic"
    printf '\007\000\000\000PVX2.10' >"$samples/older-magic"
    printf 'plain text' >"$samples/named.pvx"
    for sample in document-without-extension named.pvx; do
        [ "$(content_type "$data" "$samples/$sample")" = "$mime_type" ] ||
            fail "MIME database: $sample is $(content_type "$data" "$samples/$sample")"
    done
    for sample in longer-magic older-magic; do
        [ "$(content_type "$data" "$samples/$sample")" != "$mime_type" ] ||
            fail "MIME database: $sample is taken for a Curvix document"
    done
}

# What the install refreshed from the package: it must know the type as well.
check_mime_cache() {
    local file=$1
    case ${file##*/} in
    globs2)
        grep -qx "[0-9]*:$mime_type:\*\.pvx" "$file" || fail "installed $file lacks the *.pvx glob"
        ;;
    mime.cache | globs | magic | aliases | subclasses | icons | generic-icons | treemagic | types | \
        XMLnamespaces | version | *.xml) ;;
    *) fail "unexpected file in the MIME database: $file" ;;
    esac
}

check_man_page() {
    local file=$1 out page
    page=$(basename "$file" .1)
    grep -q "^\.TH ${page^^} 1 " "$file" || fail "$file: .TH does not name ${page^^} in section 1"
    grep -q "^$page \\\\- " "$file" || fail "$file: the NAME line does not start with $page"
    grep -q "\"Curvix $version\"" "$file" || fail "$file: the header does not name Curvix $version"
    silent "$file" groff -man -ww -z -b "$file"
    have mandoc && silent "$file" mandoc -T lint -W warning "$file"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || fail "man -l $file failed"
    [ -z "$out" ] || fail "man -l $file: $out"
}

check_svg() {
    local file=$1
    silent "$file" xmllint --noout "$file"
    [ "$(xmllint --xpath 'namespace-uri(/*)' "$file" 2>/dev/null)" = http://www.w3.org/2000/svg ] ||
        fail "$file is not an SVG document"
    [ "$(xmllint --xpath 'string(/*/@viewBox)' "$file" 2>/dev/null)" = "0 0 128 128" ] ||
        fail "$file: the icon is not drawn on its square canvas"
    have rsvg-convert && { rsvg-convert --width=64 "$file" >/dev/null 2>&1 || fail "$file does not render"; }
}

check_png() {
    local file=$1 size=$2
    [ "$(png_field "$file" 0 8)" = "137 80 78 71 13 10 26 10" ] || {
        fail "$file is not a PNG file"
        return
    }
    [ "$(be32 "$file" 16)x$(be32 "$file" 20)" = "${size}x${size}" ] ||
        fail "$file is $(be32 "$file" 16)x$(be32 "$file" 20), not ${size}x${size}"
    # Colour type 6: the rounded corners of the sheet need transparency.
    [ "$(png_field "$file" 25 1)" = 6 ] || fail "$file has no alpha channel"
    if have identify; then
        identify -regard-warnings "$file" >/dev/null 2>&1 || fail "$file does not decode"
    fi
}

while IFS= read -r -d '' path; do
    file=${path#"$prefix"/}
    case $file in
    bin/curvix-cli) check_cli "$path" ;;
    bin/curvix) check_program "$path" ;;
    lib/curvix/curvix-qtwriters.so | lib*/curvix/curvix-qtwriters.so | lib/*/curvix/curvix-qtwriters.so)
        check_qtwriters "$path"
        ;;
    share/applications/$app_id.desktop) check_desktop_entry "$path" ;;
    share/applications/mimeinfo.cache)
        grep -qx "$mime_type=$app_id.desktop;" "$path" ||
            fail "installed mimeinfo.cache does not open $mime_type with Curvix"
        ;;
    share/metainfo/$app_id.metainfo.xml) check_metainfo "$path" ;;
    share/mime/packages/curvix.xml) check_mime_package "$path" ;;
    share/mime/*) check_mime_cache "$path" ;;
    share/man/man1/curvix.1 | share/man/man1/curvix-cli.1) check_man_page "$path" ;;
    share/icons/hicolor/scalable/apps/$app_id.svg) check_svg "$path" ;;
    share/icons/hicolor/*x*/apps/$app_id.png)
        size=${file#share/icons/hicolor/}
        check_png "$path" "${size%%x*}"
        ;;
    *) fail "$file is installed, but no check knows it" ;;
    esac
done < <(find "$prefix" \( -type f -o -type l \) -print0)

# A packager's staged install carries the same files and none of the caches, which belong to the
# package manager: two packages each shipping share/mime/mime.cache would conflict.
stage=$work/stage
if DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$work/stage.log" 2>&1; then
    diff <(cd "$stage/usr" && find . -type f | sort) \
        <(cd "$prefix" && find . -type f | grep -v -e '^\./share/mime/[^p]' -e '/mimeinfo\.cache$' |
            sort) >"$work/stage.diff" ||
        fail "a staged install differs from a direct one without caches: $(cat "$work/stage.diff")"
else
    fail "cmake --install with DESTDIR failed: $(cat "$work/stage.log")"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) in the installed tree"
    exit 1
fi
echo "every installed file passed its checks"
