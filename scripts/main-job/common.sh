# What the parts of the main job share; sourced by scripts/main-job.sh.
# Waits for the first dialog or message box to show, gives it a moment to
# paint, and writes its picture to $1; $2 says what it shows.
picture_of_dialog() {
  for _ in $(seq 200); do
    if "$bin/vyxmachine" screenshot --class '#32770' "$1" 2>/dev/null; then
      sleep 0.5
      "$bin/vyxmachine" screenshot --class '#32770' "$1" 2>/dev/null || true
      echo "-- a picture of $2: $1"
      return
    fi
    sleep 0.05
  done
}
