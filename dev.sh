#!/usr/bin/env bash
# The one entry point for setting up, building, testing and running the suite.
#   ./dev.sh deps                       install the missing Debian packages
#   ./dev.sh test [ctest args...]       build with sanitizers and run every test
#   ./dev.sh run [workshop|field|manager|touchkit|devicehost|armsim]  optimised build and start a program
#   ./dev.sh bench [filter]             optimised build and run the benchmarks
#   ./dev.sh fuzz [SECONDS]             clang libFuzzer build, each target for SECONDS (60)
#   ./dev.sh format [--check]           apply the project's .clang-format to every C++ file
#   ./dev.sh install-desktop            optimised build; menu entry, icon and file types of the workshop
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"
JOBS="${JOBS:-$(nproc)}"
# ccache caches compiles that use a precompiled header only when told these differences are safe.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Every compile writes its dependency file (-MD), so ccache can take the inputs from it instead
# of running the preprocessor once more to hash them: a miss then costs what the compile costs
# (a fifth less for a header check), which is most of a cold build.
export CCACHE_DEPEND="${CCACHE_DEPEND:-true}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

deps() {
    local missing=()
    while read -r pkg; do
        pkg="${pkg%%#*}"; pkg="$(echo "$pkg" | xargs)"
        [ -z "$pkg" ] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$ROOT/tools/debian-packages.txt"
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "dev.sh: installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    # The number and date texts are tested against a comma-decimal locale as well.
    if command -v locale >/dev/null && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        as_root locale-gen >/dev/null
    fi
}

configure() {  # configure <build dir> <cmake args...>
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
}

configure_test_tree() {
    mkdir -p build
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DTQN_SANITIZE=ON -DTQN_TESTS=ON -DTQN_CRASH_TREE="$ROOT/build/crash"
}

# The crash-save loop (CTest label "crash") tests that saves are atomic, not memory errors:
# its saver and loop are built optimised and without sanitizers, and the test tree runs them.
build_crash_tree() {  # build_crash_tree [nice]
    local priority=()
    [ "${1:-}" = nice ] && priority=(nice -n 10)
    mkdir -p build
    configure build/crash -DCMAKE_BUILD_TYPE=Release -DTQN_TESTS=ON -DTQN_HEADER_CHECK=OFF
    "${priority[@]}" cmake --build build/crash -j "$JOBS" --target report_crash_tests
}

test_environment() {
    export QT_QPA_PLATFORM=offscreen
    # Qt and the sanitizers: leaks are real faults, but the odd_size check trips on Qt's own allocators.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:detect_odr_violation=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tools/lsan.supp}"
}

# The tests labelled "display" run one at a time under a virtual X server (a window takes the
# focus from another's), so they start in the background as soon as the test tree is built,
# beside the crash tree's build and the other tests, which yield the processor to them: their
# waits for windows and events then keep the time a lone run gives them. Their shards are
# registered on that server's platform (xcb), every other test's offscreen.
start_display_tests() {  # start_display_tests <log file> <ctest args...>; sets display_pid
    local log="$1"; shift
    display_pid=""
    : > "$log"
    if ctest --test-dir build/test -N -L display 2>/dev/null | grep -q "Total Tests: [1-9]"; then
        echo "dev.sh: the display tests run meanwhile under a virtual X server; their report follows the others"
        ( xvfb-run -a ctest --test-dir build/test --output-on-failure -L display "$@" >> "$log" 2>&1 ) &
        display_pid=$!
        # A run that stops early (a failed build of the crash tree, an interrupt) takes them along:
        # in the background they would not hear the interrupt and would go on testing the tree.
        trap stop_display_tests EXIT
    fi
}

stop_display_tests() {
    [ -n "$display_pid" ] && stop_process_tree "$display_pid"
    display_pid=""
}

stop_process_tree() {  # stop_process_tree <pid>: the process and everything it started
    local child children
    # Parent first, so that it starts nothing more once its children are gone.
    children=$(cat /proc/"$1"/task/*/children 2>/dev/null || true)
    kill "$1" 2>/dev/null || true
    for child in $children; do
        stop_process_tree "$child"
    done
}

finish_display_tests() {  # finish_display_tests <log file> <ctest log>: their report, their result
    local log="$1" all="$2" status=0
    if [ -n "$display_pid" ]; then
        wait "$display_pid" || status=$?
        display_pid=""
    fi
    cat "$log"
    cat "$log" >> "$all"
    return $status
}

run_other_tests() {  # run_other_tests <log file> <ctest args...>
    local log="$1"; shift
    : > "$log"
    nice -n 10 ctest --test-dir build/test --output-on-failure -j "$JOBS" -LE display "$@" 2>&1 | tee -a "$log"
}

# Each GoogleTest shard writes its report into build/test/gtest-results (GTEST_OUTPUT, set where
# the shards are registered); this run's reports only, so that the skips named are this run's.
clear_test_reports() {
    rm -rf build/test/gtest-results
}

# Every GoogleTest case of this run that skipped, its shard and its reason: CTest counts a shard
# as passed whatever its cases skipped, and a skip is no pass.
report_skipped_tests() {  # report_skipped_tests <ctest log>
    python3 "$ROOT/tools/skipped_tests.py" build/test/gtest-results | tee -a "$1"
}

# Every C++ file of the tree, tracked or new (build folders left out).
cxx_files() {
    if git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$ROOT" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h'
    else
        find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||'
    fi
}

# Applies .clang-format, or with --check lists the files that differ from it and fails.
format_tree() {
    if [ "${1:-}" = "--check" ]; then
        local bad
        bad=$(cxx_files | xargs -r clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
        if [ -n "$bad" ]; then
            echo "dev.sh: these files differ from .clang-format (./dev.sh format applies it):"
            echo "$bad" | sed 's/^/    /'
            return 1
        fi
        return 0
    fi
    cxx_files | xargs -r clang-format -i
}

# The ten test executables that took longest, their shards added up, so growth is visible.
slowest_tests() {  # slowest_tests <ctest log>
    sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\1 \2/p' "$1" |
        sed -E 's/^(fuzz_[a-z]+)_[a-z0-9_]+ /\1 /; s/^([a-z_]+_tests)\.[0-9]+ /\1 /' |
        awk '{ t[$1] += $2 } END { for (e in t) printf "%8.1f s  %s\n", t[e], e }' | sort -rn | head -n 10
}

# CPU seconds of every finished child of this script so far (user and system), so that each
# phase's figure beside its wall time tells what it would take on fewer cores.
cpu_seconds() {
    awk -v tck="$(getconf CLK_TCK)" '{ printf "%d", ($16 + $17) / tck }' "/proc/$$/stat"
}

cmd="${1:-test}"
shift || true
case "$cmd" in
    deps)
        deps
        ;;
    build)
        deps
        configure_test_tree
        cmake --build build/test -j "$JOBS"
        build_crash_tree
        ;;
    test)
        start=$(date +%s)
        # The sanitizer tree needs about 7 GB; a full disk otherwise shows only as a failed link.
        echo "dev.sh: free disk where the trees are built: $(df -h --output=avail "$ROOT" | tail -1 | tr -d ' ')"
        deps
        status=0
        format_tree --check || status=1
        configured=$(date +%s)
        configure_test_tree
        built=$(date +%s); built_cpu=$(cpu_seconds)
        cmake --build build/test -j "$JOBS"
        crash_built=$(date +%s); crash_built_cpu=$(cpu_seconds)
        test_environment
        clear_test_reports
        start_display_tests build/test.display.log "$@"
        build_crash_tree nice
        tested=$(date +%s); tested_cpu=$(cpu_seconds)
        run_other_tests build/test.ctest.log "$@" || status=1
        finish_display_tests build/test.display.log build/test.ctest.log || status=1
        report_skipped_tests build/test.ctest.log
        finished=$(date +%s); finished_cpu=$(cpu_seconds)
        echo "dev.sh: slowest test executables (seconds, shards added up):"
        slowest_tests build/test.ctest.log
        echo "dev.sh: deps and format check $((configured - start)) s, configure $((built - configured)) s," \
             "build $((crash_built - built)) s, crash tree build $((tested - crash_built)) s (beside the display tests), tests $((finished - tested)) s, total $((finished - start)) s"
        echo "dev.sh: CPU seconds (user and system, $JOBS jobs): build $((crash_built_cpu - built_cpu))," \
             "crash tree build $((tested_cpu - crash_built_cpu)), tests $((finished_cpu - tested_cpu)), total $((finished_cpu))"
        exit $status
        ;;
    run)
        deps
        program="${1:-workshop}"
        case "$program" in
            workshop) exe=TracelonHost ;;
            field) exe=Tracelon ;;
            manager) exe=TracelonConfig ;;
            touchkit) exe=touchkit ;;
            devicehost) exe=devicehost ;;
            armsim) exe=armsim ;;
            tracelonprobe) exe=tracelonprobe ;;
            *) echo "dev.sh: unknown program '$program' (workshop, field, manager, touchkit, devicehost, armsim or tracelonprobe)" >&2; exit 2 ;;
        esac
        mkdir -p build
        configure build/release -DCMAKE_BUILD_TYPE=Release -DTQN_TESTS=OFF
        cmake --build build/release -j "$JOBS"
        if [ ! -x "build/release/bin/$exe" ]; then
            echo "dev.sh: $exe (the $program program) is not built yet." >&2
            exit 1
        fi
        shift || true
        # The host without arguments reads from the simulated arm and shows its points.
        if [ "$program" = devicehost ] && [ "$#" -eq 0 ]; then
            set -- --armsim
        fi
        # The field program runs as the client of a host on the simulated arm, which registers it
        # first and gives it its entry of the program list (its languages and units in Setup).
        if [ "$program" = field ]; then
            set -- --armsim --client "build/release/bin/$exe" "$@"
            exe=devicehost
        fi
        # The device manager too; the host first registers the programs beside it, so that the
        # manager's application table lists them. Its arm walks the dealer calibration.
        if [ "$program" = manager ]; then
            set -- --armsim --armsim-script common/devicehost/armsim/dealer-calibration.txt --scan \
                --client "build/release/bin/$exe" "$@"
            exe=devicehost
        fi
        exec "build/release/bin/$exe" "$@"
        ;;
    bench)
        deps
        mkdir -p build
        configure build/bench -DCMAKE_BUILD_TYPE=Release -DTQN_TESTS=OFF -DTQN_BENCH=ON
        cmake --build build/bench -j "$JOBS"
        # Benchmarks that draw (reports, widgets) need no display: Qt renders offscreen.
        export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
        found=0
        failed=()
        for exe in $(find build/bench -maxdepth 4 -type f -name 'bench_*' -perm -u+x | sort); do
            found=1
            echo "== $exe"
            # One executable that fails must not hide the others: note it and go on.
            rc=0
            "$exe" ${1:+--benchmark_filter="$1"} || rc=$?
            if [ "$rc" -ne 0 ]; then
                echo "dev.sh: $exe failed (exit status $rc)" >&2
                failed+=("$exe")
            fi
        done
        [ "$found" -eq 1 ] || echo "dev.sh: no benchmarks yet."
        if [ "${#failed[@]}" -gt 0 ]; then
            echo "dev.sh: benchmarks that failed: ${failed[*]}" >&2
            exit 1
        fi
        ;;
    fuzz)
        deps
        seconds="${1:-60}"
        # The leaks of system libraries that the test runs pass by are passed by here too.
        export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tools/lsan.supp}"
        mkdir -p build
        configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQN_FUZZ=ON -DTQN_TESTS=OFF \
            -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
        cmake --build build/fuzz -j "$JOBS"
        status=0
        while read -r name corpus; do
            [ -n "$name" ] || continue
            exe="$(find build/fuzz -type f -name "$name" -perm -u+x | head -1)"
            work="build/fuzz/corpus-$name"; crashes="build/fuzz/crashes-$name"
            mkdir -p "$work" "$crashes" "$corpus"
            echo "== $name for ${seconds}s"
            dict="$(dirname "$corpus")/../$(basename "$corpus").dict"
            "$exe" -max_total_time="$seconds" -artifact_prefix="$crashes/" ${dict:+$( [ -f "$dict" ] && echo "-dict=$dict")} \
                "$work" "$corpus" || status=$?
            for crash in "$crashes"/*; do
                [ -f "$crash" ] || continue
                cp "$crash" "$corpus/regression-$(basename "$crash")"
                echo "dev.sh: kept $(basename "$crash") as a regression input in $corpus"
            done
        done < build/fuzz/fuzz-targets.txt
        exit $status
        ;;
    install-desktop)
        deps
        mkdir -p build
        configure build/release -DCMAKE_BUILD_TYPE=Release -DTQN_TESTS=OFF
        cmake --build build/release -j "$JOBS" --target TracelonHost
        exec packaging/install-desktop.sh "$ROOT/build/release/bin/TracelonHost" "$@"
        ;;
    format)
        deps
        format_tree "$@"
        ;;
    *)
        echo "usage: ./dev.sh [deps|build|test|run|bench|fuzz|format|install-desktop]" >&2
        exit 2
        ;;
esac
