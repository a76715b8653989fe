# Shared by the set-up scripts: the Debian packages the project needs, and how
# to get them on a fresh Debian 12 machine.

OVF_PACKAGES=(build-essential cmake pkg-config ccache patch juce-modules-source fst-dev
    fonts-dejavu-core fonts-open-sans fonts-font-awesome fonts-roboto-unhinted libglib2.0-dev
    libicu-dev)
OVF_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth libxtst6 libssl-dev)

ovf_root_prefix() {
    if [ "$(id -u)" -eq 0 ]; then echo ""; else echo "sudo"; fi
}

# Installs whatever of the given packages is missing.
ovf_install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo
    sudo=$(ovf_root_prefix)
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ovf_jobs() {
    nproc 2>/dev/null || echo 2
}

export CCACHE_SLOPPINESS=time_macros
OVF_CMAKE_LAUNCHERS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
