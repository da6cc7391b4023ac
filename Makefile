# The commands a new user needs are `make run` and `make test`; see README.md.
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
CONFIGURE := cmake -G Ninja -Wno-dev

.PHONY: run test bench fuzz clean

run:
	tools/install-deps.sh run
	$(CONFIGURE) -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) --target quorin-gen
	$(RELEASE_DIR)/cli/quorin-gen --help

# Release build with every test, then the core and filter again under ASan and UBSan.
test:
	tools/install-deps.sh test
	$(CONFIGURE) -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR)
	cd $(RELEASE_DIR) && ctest --output-on-failure --parallel 2
	$(CONFIGURE) -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUORIN_SANITIZE=ON -DQUORIN_BUILD_GUI=OFF
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure --parallel 2

clean:
	rm -rf build
