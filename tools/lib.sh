# Shared by the set-up scripts: installing what is missing (Debian, as root)
# and configuring, building and testing one build tree.

# ensure_packages PKG...: apt-get installs the packages that are not installed.
ensure_packages() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]})); then
    echo "== installing: ${missing[*]}"
    if [[ ${KORVA_APT_UPDATED:-0} != 1 ]]; then
      apt-get update -qq
      KORVA_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Wine's 32-bit half comes from the i386 architecture.
ensure_i386_architecture() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    KORVA_APT_UPDATED=0
  fi
}

# configure_and_build DIR CMAKE_ARGS...
configure_and_build() {
  local dir=$1
  shift
  echo "== configuring and building $dir"
  cmake -S "$KORVA_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel
}
