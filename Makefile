# The two commands of the README. Each installs what is missing, configures, builds and runs.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test setup configure build sanitize bench fuzz format

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANVO_WERROR=ON > /dev/null

# Everything: the program, the test binaries and the test modules.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@bash scripts/check-format.sh
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# Formats every tracked C++ file as .clang-format says; make test checks it.
format: setup
	@git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i

# Only the program and what it runs; the test binaries wait for make test.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target runkanvo
	@bash scripts/run.sh $(BUILD)

# The whole suite once more, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any report fails the run: ASan and UBSan stop at the first one
# and a leak found at exit fails the test. The suppressions cover only leaks that lie wholly
# inside Qt's and the system's own libraries.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/faults/lsan.supp:print_suppressions=0

sanitize: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DKANVO_SANITIZE=ON -DKANVO_WERROR=ON > /dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The benchmark programs (Release) and the fuzz targets (clang, libFuzzer); neither is a test.
bench: setup
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKANVO_BUILD_BENCH=ON \
		-DKANVO_BUILD_TESTS=OFF > /dev/null
	@cmake --build build-bench -j $(JOBS) --target kanvo_bench

fuzz: setup
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DKANVO_BUILD_FUZZ=ON -DKANVO_BUILD_TESTS=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target kanvo_fuzz
