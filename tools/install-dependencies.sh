#!/bin/sh
# Installs, from Debian's packages, whatever the build and the tests need and the
# machine lacks. Run as root (or with sudo available) on Debian 12.
set -eu
packages="g++ cmake ninja-build libboost-dev libboost-date-time-dev librapidxml-dev libgtest-dev libbenchmark-dev binutils locales"
missing=""
# The Windows build: the MinGW-w64 cross compiler, Wine to run its tests, and
# GoogleTest's sources to build for the target.
windows_packages="g++-mingw-w64-x86-64-posix wine64 googletest"
for package in $packages $windows_packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
if [ -n "$missing" ]; then
    echo "installing:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
# The tests of locale independence run under a locale with a decimal comma.
if ! locale -a 2>/dev/null | grep -qx 'pt_BR.utf8'; then
    grep -qx 'pt_BR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'pt_BR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi
