# A whole game run with the real programs: the suite installed, the machine
# started, a game tag, the game run under it, the desktop restored.
echo "== A game run =="
echo "-- install the suite and start the machine (hook loader and hot-key daemon)"
"$bin/vyxsetup.exe"
"$bin/vyxmachine" start
root=$("$bin/vyxmachine" show | sed -n 's/^root: //p')
mkdir -p "$root/drive_c/Games"
cp "$bin/samplegame.exe" "$root/drive_c/Games/samplegame.exe"
rm -f "$root/drive_c/Games/samplegame.log"
printf '[Game]\r\nCloseAfter=3000\r\n' > "$root/drive_c/Games/samplegame.ini"
echo "-- a game tag \"Sample\" for samplegame.exe holding 800x600 at 16 bits"
cat > "$change" <<'REG'
REGEDIT4
[HKEY_LOCAL_MACHINE\Config\0001\Display\Adapter1]
"Mode"="800,600,16,75"
REG
"$bin/vyxmachine" import "$change"
"$bin/vyxsm" remove Sample >/dev/null 2>&1 || true
"$bin/vyxsm" add-game Sample samplegame.exe
"$bin/vyxsm" load Desk
"$bin/vyxsm" status
echo "-- the game started; the hook stops it, the daemon applies the tag and starts it again"
watcher=
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  mkdir -p "$VYX_SCREENSHOTS"
  picture_of_dialog "$VYX_SCREENSHOTS/notice.png" "the notice" &
  watcher=$!
fi
"$bin/vyxmachine" run --wait 'C:\Games\samplegame.exe' || true
if [ -n "$watcher" ]; then wait "$watcher" || true; fi
for _ in $(seq 100); do
  "$bin/vyxsm" status | grep -q "No game run is under way" && break
  sleep 0.2
done
echo "-- the game has ended (its timer); the desktop is restored"
"$bin/vyxsm" status
echo "-- the display modes the game saw at its starts ($root/drive_c/Games/samplegame.log):"
grep '^Start' "$root/drive_c/Games/samplegame.log"
echo "-- the tag now asks first: the game check asks, the answer is No, the game runs untouched"
"$bin/vyxsm" ask Sample
answers="$root/answers.txt"
: > "$answers"
watcher=
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  echo 'pause 1500  # time for the picture' >> "$answers"
  picture_of_dialog "$VYX_SCREENSHOTS/question.png" "the question" &
  watcher=$!
fi
echo 'answer No caption "Setting Manager"' >> "$answers"
VYX_UI_SCRIPT="$answers" "$bin/vyxmachine" run --wait 'C:\Games\samplegame.exe' || true
if [ -n "$watcher" ]; then wait "$watcher" || true; fi
"$bin/vyxsm" status
"$bin/vyxsm" save Check >/dev/null
echo "-- the desktop now:"
"$bin/vyxsm" show Check | grep -E "Resolution|Colors"
"$bin/vyxsm" remove Check
"$bin/vyxsm" remove Sample
