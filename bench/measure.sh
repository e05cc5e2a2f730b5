# The measure-and-report functions the bench scripts share: source it, then
#   run=$(measure_run DIR SCRIPT VAR=VALUE ... PROGRAM)   one whole run, "USER SYS START END"
#   report_share LABEL GOAL_PERCENT "$run" ["$base"]      its share of a core, beyond a base run
#   run=$(measure_peak DIR PROGRAM ARG...)              one run's status, peak memory and time (below)
# measure_run writes SCRIPT (printf %b escapes: '\n' ends a line) to DIR/script.txt, runs PROGRAM in
# DIR on the real clock with that script, its output dropped, and prints the CPU seconds (user,
# system) and the wall clock at its start and end. The variables come before PROGRAM, as with env.
measure_run() {
  local dir=$1 script=$2 start end cpu
  shift 2
  printf '%b' "$script" > "$dir/script.txt"
  TIMEFORMAT='%U %S'
  start=$(date +%s.%N)
  cpu=$( { time (cd "$dir" && env ZEB_CLOCK=real ZEB_INPUT="$dir/script.txt" "$@" >/dev/null 2>&1); } 2>&1 )
  end=$(date +%s.%N)
  echo "$cpu $start $end"
}

# One line: the run's wall time, its CPU and the share of a core it used. With a base run (one that
# starts and ends at once), the base's CPU and wall time are taken off, so the figure is the screen's
# own. Returns 1 when the share is not under the goal.
report_share() {
  local label=$1 goal=$2 run=$3 base=${4:-"0 0 0 0"}
  awk -v n="$label" -v goal="$goal" -v run="$run" -v base="$base" 'BEGIN {
    split(run, r, " "); split(base, b, " ")
    wall = r[4] - r[3]; cpu = r[1] + r[2]; base_wall = b[4] - b[3]; base_cpu = b[1] + b[2]
    share = 100 * (cpu - base_cpu) / (wall - base_wall)
    if (share < 0) share = 0
    if (base_cpu > 0) {
      printf "%s: %.2f s, %.3f s CPU (%.3f s of it starting and ending), %.3f%% of a core\n", n, wall, cpu, base_cpu, share
    } else {
      printf "%s: %.2f s, %.3f s CPU, %.3f%% of a core\n", n, wall, cpu, share
    }
    exit share < goal ? 0 : 1 }'
}

# One run of PROGRAM (with its arguments) in DIR, its output dropped:
#   run=$(measure_peak DIR PROGRAM ARG...)   "STATUS PEAK_KIB SECONDS"
# PEAK_KIB is its largest resident set, as the kernel counts it for the finished child.
measure_peak() {
  local dir=$1
  shift
  python3 - "$dir" "$@" <<'PYTHON'
import os, sys, time
directory, words = sys.argv[1], sys.argv[2:]
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.chdir(directory)
    nothing = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(nothing, fd)
    os.execvp(words[0], words)
_, status, usage = os.wait4(pid, 0)
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss, f'{time.monotonic() - start:.2f}')
PYTHON
}
