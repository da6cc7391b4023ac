# SPDX-License-Identifier: MIT
# The commands a new user needs are `make run` and `make test`; see README.md.
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
PACKAGE_DIR := build/package
WINDOWS_DIR := build/windows
WINDOWS_TEST_DIR := build/windows-test
WINDOWS_TOOLCHAIN := -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 60
# Where `make screenshot` saves its picture of the window.
SCREENSHOT ?= build/quorin-window.png
CONFIGURE := cmake -G Ninja -Wno-dev

.PHONY: run test bench fuzz screenshot package package-test windows clean

# Its own build without tests, so it needs only the packages of the run goal.
run:
	tools/install-deps.sh run
	$(CONFIGURE) -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF
	cmake --build build/run --target quorin quorin-gen
	tools/start-window.sh build/run/app/quorin

# Release build with every test; the core, the filter and the fuzz replays cross-built for Windows and
# run under wine, with the Windows filter compared with the Linux one; then the core and filter
# again under ASan and UBSan, built with the kernel's portable forms instead of its SSE2 forms, as on
# processors other than x86-64.
test:
	tools/install-deps.sh test
	$(CONFIGURE) -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR)
	cd $(RELEASE_DIR) && ctest --output-on-failure --parallel 2
	$(CONFIGURE) -S . -B $(WINDOWS_TEST_DIR) $(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_GUI=OFF \
		-DQUORIN_LINUX_BUILD=$(abspath $(RELEASE_DIR))
	cmake --build $(WINDOWS_TEST_DIR)
	cd $(WINDOWS_TEST_DIR) && ctest --output-on-failure --parallel 2
	$(CONFIGURE) -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUORIN_SANITIZE=ON -DQUORIN_PORTABLE=ON -DQUORIN_BUILD_GUI=OFF
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure --parallel 2

# Release benchmarks of the generator against a memchr baseline (warm heap, then the generator
# again with fresh pages as a one-shot run gets them), quorin-gen's peak memory, quorin-gen as a
# whole process against a read-and-write floor and an earlier build, and the window.
bench:
	tools/install-deps.sh bench
	$(CONFIGURE) -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_BENCH=ON -DQUORIN_BUILD_TESTS=OFF
	cmake --build $(BENCH_DIR)
	$(BENCH_DIR)/bench/quorin-bench --benchmark_repetitions=3
	$(BENCH_DIR)/bench/quorin-bench --benchmark_repetitions=3 --cold_memory --benchmark_filter='Baseline|GenerateParamCode'
	bench/peak-memory.sh $(BENCH_DIR)
	bench/process-compare.sh $(BENCH_DIR)
	if [ -x $(BENCH_DIR)/bench/window/quorin-window-bench ]; then $(BENCH_DIR)/bench/window/quorin-window-bench; \
		for mb in 1 5 20; do $(BENCH_DIR)/bench/window/quorin-window-bench --peak_memory_mb=$$mb; done; fi

# Each libFuzzer target, under ASan and UBSan, for FUZZ_SECONDS seconds.
fuzz:
	tools/install-deps.sh fuzz
	CC=clang CXX=clang++ $(CONFIGURE) -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUORIN_LIBFUZZER=ON -DQUORIN_BUILD_GUI=OFF -DQUORIN_BUILD_TESTS=OFF
	cmake --build $(FUZZ_DIR) --target find_wildcard_match_fuzzer wildcard_replace_fuzzer generate_param_code_fuzzer \
		diagnostics_fuzzer corrected_code_fuzzer
	fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# A picture of the window on a virtual X server.
screenshot:
	tools/install-deps.sh screenshot
	$(CONFIGURE) -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF
	cmake --build build/run --target quorin
	tools/start-window.sh --screenshot $(SCREENSHOT) build/run/app/quorin

# The Debian package build/package/quorin_<version>_amd64.deb, built with all of Debian's hardening
# flags and checked by lintian (errors fail the build; warnings are shown).
package:
	tools/install-deps.sh package
	$(CONFIGURE) -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	rm -f $(PACKAGE_DIR)/quorin_*.deb
	cmake --build $(PACKAGE_DIR) --target package
	lintian --fail-on error --display-info $(PACKAGE_DIR)/quorin_*.deb

# Installs the package into a fresh Debian 12 root (needs root and the Debian archive), uses it,
# purges it and checks that nothing is left behind.
package-test: package
	tools/install-deps.sh package-test
	packaging/package-test.sh $(PACKAGE_DIR)/quorin_*.deb

# The programs for 64-bit Windows, cross-built with mingw-w64: build/windows/quorin-gen.exe.
windows:
	tools/install-deps.sh windows
	$(CONFIGURE) -S . -B $(WINDOWS_DIR) $(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF \
		-DQUORIN_BUILD_GUI=OFF
	cmake --build $(WINDOWS_DIR) --target windows_download

clean:
	rm -rf build
