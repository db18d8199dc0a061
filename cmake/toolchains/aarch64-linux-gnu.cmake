# Cross-builds for arm64 Linux (the phones' CPU) with Debian's cross compiler (g++-aarch64-linux-gnu)
# against the arm64 libraries installed beside the native ones through multiarch
# (dpkg --add-architecture arm64; libsdl2-dev:arm64, ...). tools/test-arm64 installs them and runs the
# result under qemu-user-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# arm64 has fused multiply-add and GCC fuses by default; the x86-64 build never does. Fused and unfused
# results differ in the last bit, enough for two copies of one vertex to stop meeting and for a run to
# drift from the same run on the desktop, so arm64 computes as the desktop does.
set(CMAKE_C_FLAGS_INIT -ffp-contract=off)
set(CMAKE_CXX_FLAGS_INIT -ffp-contract=off)

# Multiarch keeps arm64 libraries, their CMake and pkg-config files under /usr/lib/aarch64-linux-gnu;
# the headers under /usr/include are shared. The architecture above makes CMake search that folder and
# not the native one; pkg-config is told the same.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Test programs are listed and run through the emulator (gtest_discover_tests and ctest both use it).
find_program(RP_QEMU_AARCH64 qemu-aarch64-static)
if(RP_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RP_QEMU_AARCH64})
endif()
