#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Does nothing when all of them are already present.
set -euo pipefail

packages=(
  # toolchain and test tools (unzip and python3 open the archives the program writes)
  g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  unzip python3
  # the readers' fuzz targets: clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev
  # DXF files are checked against another reader in the tests
  python3-ezdxf
  # the DXF reader's benchmark compares it with a third-party reader (not linked into the program)
  libdxflib-dev
  # the Boolean benchmarks compare them with Clipper (not linked into the program)
  libpolyclipping-dev
  # Qt 6: widgets, OpenGL widgets, print support, UiTools
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools
  libqt6uitools6 libgl-dev libglu1-mesa-dev
  # OpenGL tests draw with Mesa's software renderer under Xvfb
  libgl1-mesa-dri
  # geometry, compression
  libgeos-dev libminizip-dev zlib1g-dev
  # image codecs
  libjpeg-dev libpng-dev libtiff-dev libopenjp2-7-dev libmng-dev libgif-dev libraw-dev
  # fonts
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
  # the desktop's opener and mail program, for links, help pages and error reports
  xdg-utils
  # the installed desktop entry is checked with desktop-file-validate
  desktop-file-utils
  # airfoil database through ODBC
  unixodbc unixodbc-dev libsqliteodbc odbc-mdbtools mdbtools
  # the airfoil library's benchmark compares its store with the SQLite C API
  libsqlite3-dev
  # test oracles: STL meshes, RTF text, airfoil geometry (xfoil needs the X core fonts)
  admesh unrtf xfoil xfonts-base
  # printed PDF files are read back as text in the tests
  poppler-utils
  # and with their page streams uncompressed
  qpdf
  # a print test starts its own CUPS scheduler with a PDF printer queue
  cups-daemon cups-client cups-filters printer-driver-cups-pdf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
