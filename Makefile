# Wraps CMake: `make run` starts the program, `make test` runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: run build test bench install clean

build:
	@scripts/ensure-deps.sh
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build build/release -j $(JOBS)

run: build
	build/release/vitkomer

test:
	@scripts/ensure-deps.sh test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVITKOMER_SANITIZE=ON -DVITKOMER_TESTS=ON >/dev/null
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/ensure-deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVITKOMER_BENCH=ON >/dev/null
	cmake --build build/bench -j $(JOBS)
	build/bench/vitkomer_bench --binary=build/bench/vitkomer

install: build
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
