# Checks shared by the install and package tests. Sourced; `fail` ends the test with a reason.

APP_ID=com.halvorn.ramparto
ICON_SIZES="16 24 32 48 64 128 256 512"

# Runs the installed program, through EMULATOR when the build is for another CPU.
game() {
  local prefix=$1
  shift
  ${EMULATOR:+"$EMULATOR"} "$prefix/bin/ramparto" "$@"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files of an installed tree under PREFIX that a player, a desktop and a package tool need.
expected_files() {
  local prefix=$1
  echo "$prefix/bin/ramparto"
  echo "$prefix/share/ramparto/battle/levels.json"
  echo "$prefix/share/ramparto/sounds/sounds.json"
  echo "$prefix/share/ramparto/fonts/DejaVuSans.ttf"
  echo "$prefix/share/applications/$APP_ID.desktop"
  echo "$prefix/share/metainfo/$APP_ID.metainfo.xml"
  echo "$prefix/share/man/man6/ramparto.6.gz"
  echo "$prefix/share/doc/ramparto/LICENSE"
  echo "$prefix/share/doc/ramparto/THIRD-PARTY-NOTICES"
  for size in $ICON_SIZES; do
    echo "$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  done
}

# Width and height of a PNG, "W H".
png_size() {
  python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"
}

check_icons() {
  local prefix=$1 size
  for size in $ICON_SIZES; do
    [ "$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")" = "$size $size" ] ||
      fail "the ${size}x${size} icon is not ${size} pixels square"
  done
}

# The version is one value: the program's, the metainfo's newest release and the manual's.
check_version() {
  local prefix=$1 version=$2
  [ "$(game "$prefix" --version)" = "ramparto $version" ] || fail "--version does not print $version"
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo's release is not $version"
  zcat "$prefix/share/man/man6/ramparto.6.gz" | grep -q "^\.TH RAMPARTO 6 .*\"Ramparto $version\"" ||
    fail "the manual is not for $version"
}

check_manual_lists_every_option() {
  local prefix=$1 option manual
  manual=$(zcat "$prefix/share/man/man6/ramparto.6.gz" | sed 's/\\-/-/g')
  for option in $(game "$prefix" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$manual" || fail "the manual does not describe $option"
  done
}

check_metadata_validates() {
  local prefix=$1
  appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml")"
  desktop-file-validate "$prefix/share/applications/$APP_ID.desktop" || fail "the desktop entry does not validate"
}
