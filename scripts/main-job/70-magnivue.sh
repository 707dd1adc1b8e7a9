# Magnivue, the TV zoom loader (installed with the suite beside msgtrap.dll):
# it asks the zoom hook module whether TV zoom works on \\.\Display1, then keeps
# the module loaded behind a hidden window whose handle it publishes under
# HKLM\software\vyx\zoominout, until a close request from another program.
# The window is hidden by design: the part shows the values written and the
# close; its one picture is the warning of a start on a device without zoom.
echo "== Magnivue, the TV zoom loader =="
magnivue='C:\Program Files\Vyx\utility\magnivue.exe'
zoom_values() {
  "$bin/vyxmachine" export - | sed -n '/^\[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx\\zoominout\]$/I,/^$/p'
}
"$bin/vyxmachine" run "$magnivue"
for _ in $(seq 200); do
  zoom_values | grep -q '"HWndMagnivue"=dword:0*[1-9a-f]' && break
  sleep 0.05
done
echo "-- running, its window hidden; the values it wrote (ZoomDevice and ZoomSupported are the module's):"
zoom_values
echo "-- a close request to its hidden window, from another program"
"$bin/vyxmachine" close Magnivue
zoom_values | grep HWndMagnivue
echo "-- started for a device without TV zoom: the warning, then the end"
root=$("$bin/vyxmachine" show | sed -n 's/^root: //p')
answers="$root/answers.txt"
: > "$answers"
watcher=
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  echo 'pause 1500  # time for the picture' >> "$answers"
  picture_of_dialog "$VYX_SCREENSHOTS/zoom-warning.png" "the warning" &
  watcher=$!
fi
echo 'answer OK caption "Warning!"' >> "$answers"
VYX_UI_SCRIPT="$answers" "$bin/vyxmachine" run --wait "$magnivue" '\\.\Display2' || true
if [ -n "$watcher" ]; then wait "$watcher" || true; fi
zoom_values | grep -E 'QueryZoom|ZoomDevice|ZoomSupported'
