# What the screenshot scripts share; they source it from the repository root. The sessions on the
# virtual display source it too, for window().

# Installs the X tools a session uses, when any is missing.
install_x_tools() {
  local need=() tool sudo=
  for tool in xvfb-run:xvfb import:imagemagick xdotool:xdotool xwininfo:x11-utils; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
  done
  if [ ${#need[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y "${need[@]}"
  fi
}

# The program from build folder $1 runs from a folder of its own, $work, removed on exit: no
# default document yet, so it starts as for a new user.
prepare_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$1/ui/curvix" "$work/curvix"
  cp scripts/screenshot-common.sh "$work/"
  mkdir -p docs
}

window() { # the id of the window whose title starts with $1, waiting for it to appear
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree | awk -v t="\"$1" 'index($0, t) { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}
