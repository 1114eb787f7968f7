# Shared by the scripts in this folder.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages PURPOSE...: installs what packages.txt lists for these purposes and the system lacks.
install_packages() {
  local purpose package wanted=() missing=() as_root=()
  for purpose in "$@"; do
    wanted+=($(sed -n "s/^$purpose //p" "$root/scripts/packages.txt"))
  done

  if ! command -v apt-get >/dev/null; then
    echo "This is not Debian. If the build fails, install your system's counterparts of: ${wanted[*]}" >&2
    return
  fi
  for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: configures and builds build/PRESET.
build() {
  local preset=$1
  shift
  cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build "$root/build/$preset" ${1:+--target "$@"}
}

# Prints every C++ file of the project.
sources() {
  find "$root"/{src,tests,bench} -name '*.cpp' -o -name '*.h'
}
