# Tidecross: `make run` starts the game, `make test` runs every test.
# Both install missing packages first (scripts/install-deps).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DTIDECROSS_WERROR=ON
endif

.PHONY: all deps configure build run test bench content fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Opens a window when a display is there, otherwise runs headless.
run: build
	scripts/run-game $(BUILD) $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	scripts/run-bench $(BUILD)

content:
	@scripts/install-deps --content
	scripts/build-content

fuzz:
	scripts/run-fuzz

clean:
	rm -rf $(BUILD)
