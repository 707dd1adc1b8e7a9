# The Display control panel with real processes: the Display properties
# opened on Settings, Advanced... clicked, the adapter's sheet with the
# Setting Manager page (the suite was installed by the game run), once at the
# machine's depth and once at 8 bits per pixel.
echo "== The Display control panel =="
root=$("$bin/vyxmachine" show | sed -n 's/^root: //p')
# A machine made before the control panel existed, or one whose links a
# relative start left dangling, gets it now.
[ -e "$root/drive_c/WINDOWS/rundll32.exe" ] || ln -sfn "$bin/rundll32.exe" "$root/drive_c/WINDOWS/rundll32.exe"
[ -e "$root/drive_c/WINDOWS/SYSTEM/desk.cpl" ] || ln -sfn "$bin/desk.cpl" "$root/drive_c/WINDOWS/SYSTEM/desk.cpl"

# Waits for a dialog whose title contains $1 to show a tab.
shown_tab() {
  for _ in $(seq 200); do
    "$bin/vyxmachine" tab --window "$1" 2>/dev/null && return
    sleep 0.05
  done
  echo "no \"$1\" appeared" >&2
  return 1
}

control_panel_at() {
  local bits=$1 suffix=$2
  printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Config\\0001\\Display\\Adapter1]\n"Mode"="1024,768,%s,75"\n' \
    "$bits" > "$change"
  "$bin/vyxmachine" import "$change"
  echo "-- at $bits bits per pixel: rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3"
  echo wait > "$change.ui"
  VYX_UI_SCRIPT="$change.ui" "$bin/vyxmachine" run rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3 >/dev/null
  echo "-- the Display properties show tab $(shown_tab 'Display Properties') (Settings)"
  sleep 0.5
  if [ -n "${VYX_SCREENSHOTS:-}" ]; then
    "$bin/vyxmachine" screenshot --window 'Display Properties' "$VYX_SCREENSHOTS/display-settings$suffix.png"
    echo "-- a picture of the Settings page: $VYX_SCREENSHOTS/display-settings$suffix.png"
  fi
  echo "-- Advanced... clicked: the adapter's sheet, its tab 1 clicked"
  "$bin/vyxmachine" click --window 'Display Properties' 1802
  shown_tab 'Vyx Graphics Adapter Properties' >/dev/null
  "$bin/vyxmachine" tab --window 'Vyx Graphics Adapter Properties' 1
  sleep 0.5
  echo "-- the adapter's sheet shows tab $("$bin/vyxmachine" tab --window 'Vyx Graphics Adapter Properties') (Setting Manager)"
  if [ -n "${VYX_SCREENSHOTS:-}" ]; then
    "$bin/vyxmachine" screenshot --window 'Vyx Graphics Adapter Properties' "$VYX_SCREENSHOTS/adapter-sheet$suffix.png"
    echo "-- a picture of the adapter's sheet: $VYX_SCREENSHOTS/adapter-sheet$suffix.png"
  fi
  "$bin/vyxmachine" click --window 'Vyx Graphics Adapter Properties' 2
  sleep 0.3
  "$bin/vyxmachine" click --window 'Display Properties' 2
  for _ in $(seq 100); do
    "$bin/vyxmachine" tab --window 'Display Properties' >/dev/null 2>&1 || break
    sleep 0.05
  done
}

[ -n "${VYX_SCREENSHOTS:-}" ] && mkdir -p "$VYX_SCREENSHOTS"
control_panel_at 32 ""
control_panel_at 8 "-8bpp"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Config\\0001\\Display\\Adapter1]\n"Mode"="1024,768,32,75"\n' > "$change"
"$bin/vyxmachine" import "$change"
rm -f "$change.ui"
