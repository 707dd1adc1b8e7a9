# Telestart, the TV settings opener: on the default machine (no TV output)
# its message; on machines whose adapter drives a TV, the TV page opened.
echo "== Telestart =="
echo "-- the default machine's adapter has no TV output: the message"
watcher=
answers=$(mktemp)
: > "$answers"
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  echo 'pause 1500  # time for the picture' >> "$answers"
  picture_of_dialog "$VYX_SCREENSHOTS/telestart-no-tv.png" "Telestart's message" &
  watcher=$!
fi
echo 'answer OK caption "Telestart"' >> "$answers"
VYX_UI_SCRIPT="$answers" "$bin/vyxmachine" run --wait 'C:\Program Files\Vyx\utility\telestart.exe' || true
if [ -n "$watcher" ]; then wait "$watcher" || true; fi
grep -a '^kind=messagebox.*caption=Telestart' \
  "$("$bin/vyxmachine" show | sed -n 's/^root: //p')/session/ui-log.txt" | tail -1 \
  | cut -f3- | sed 's/^/   shown: /'

machines=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../samples/machines" && pwd)
tv_root=$(mktemp -d)
echo "-- Windows 2000 with TV output ($machines/tv-2000.txt): the page in a dialog of its own"
"$bin/vyxmachine" create --from "$machines/tv-2000.txt" "$tv_root/2000" >/dev/null
: > "$answers"
watcher=
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  echo 'pause 1500  # time for the picture' >> "$answers"
  VYX_MACHINE="$tv_root/2000" picture_of_dialog "$VYX_SCREENSHOTS/telestart-tv-2000.png" \
    "the TV page" &
  watcher=$!
fi
echo 'click 1' >> "$answers"
VYX_MACHINE="$tv_root/2000" VYX_UI_SCRIPT="$answers" \
  "$bin/vyxmachine" run --wait 'Z:'"$bin/telestart.exe"
if [ -n "$watcher" ]; then wait "$watcher" || true; fi
grep -a '^kind=dialog' "$tv_root/2000/session/ui-log.txt" | cut -f3,9- | sed 's/^/   shown: /'
echo "   copies of the page module left in C:\\WINDOWS\\SYSTEM: $(ls "$tv_root/2000/drive_c/WINDOWS/SYSTEM" | grep -c _tv.dll || true)"
echo "-- Windows 98 with TV output ($machines/tv-98.txt), the suite installed: the Display"
echo "   properties opened on Settings, Advanced..., the adapter's sheet turned to its TV tab"
"$bin/vyxmachine" create --from "$machines/tv-98.txt" "$tv_root/98" >/dev/null
VYX_MACHINE="$tv_root/98" "$bin/vyxsetup.exe" | grep "TV page"
echo wait > "$answers"  # the control panel's sheets stay open
VYX_MACHINE="$tv_root/98" VYX_UI_SCRIPT="$answers" "$bin/vyxmachine" run --wait 'C:\Program Files\Vyx\utility\telestart.exe'
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  sleep 0.5
  VYX_MACHINE="$tv_root/98" "$bin/vyxmachine" screenshot --window "Vyx Graphics Adapter Properties" \
    "$VYX_SCREENSHOTS/telestart-tv-98.png" && echo "-- a picture of the TV tab: $VYX_SCREENSHOTS/telestart-tv-98.png"
fi
for title in "Vyx Graphics Adapter Properties" "Display Properties"; do
  VYX_MACHINE="$tv_root/98" "$bin/vyxmachine" close "$title" >/dev/null 2>&1 || true
  sleep 0.3
done
sleep 0.5
rm -rf "$tv_root" "$answers"
