# Telefit: a TV project's shortcuts made on the desktop and the desktop
# switched to the TV profile, then the project removed and the desktop back.
echo "== The TV desktop (telefit.exe) =="
root=$("$bin/vyxmachine" show | sed -n 's/^root: //p')
mkdir -p "$root/drive_c/Program Files/Vyx" "$root/drive_c/WINDOWS/Desktop"
cp "$bin/desklook.exe" "$root/drive_c/Program Files/Vyx/desklook.exe"
# A machine made before shell32 served shortcuts lacks its class; new ones have it.
cat > "$change" <<'REG'
REGEDIT4
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\{00021401-0000-0000-C000-000000000046}\InprocServer32]
@="shell32.dll"
REG
"$bin/vyxmachine" import "$change"

# Desk Look shows a window and a message box in the desktop's metrics; with
# VYX_SCREENSHOTS set, both are pictured (the box waits for it).
desk_look() {
  local answers="$root/answers.txt"
  : > "$answers"
  local watcher=
  if [ -n "${VYX_SCREENSHOTS:-}" ]; then
    mkdir -p "$VYX_SCREENSHOTS"
    echo 'pause 1500  # time for the pictures' >> "$answers"
    (picture_of_dialog "$VYX_SCREENSHOTS/$1-box.png" "the message box, $1"
     "$bin/vyxmachine" screenshot --window "Desk Look" "$VYX_SCREENSHOTS/$1-window.png" &&
       echo "-- a picture of the window, $1: $VYX_SCREENSHOTS/$1-window.png") &
    watcher=$!
  fi
  echo 'answer OK caption "Message Font"' >> "$answers"
  VYX_UI_SCRIPT="$answers" "$bin/vyxmachine" run --wait 'C:\Program Files\Vyx\desklook.exe' || true
  if [ -n "$watcher" ]; then wait "$watcher" || true; fi
}

window_metrics() {
  "$bin/vyxmachine" export - | tr -d '\r' |
    sed -n '/^\[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics\]/,/^$/p' |
    grep -E '"(CaptionHeight|MenuHeight|Shell Icon Size|IconSpacing)"' || echo "(no stored metrics)"
}

project() {
  cat > "$change" <<REG
REGEDIT4
[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx\\Orvane]
"ActiveProject"="TV Night"
[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx\\Orvane\\TV Night]
"Install"=dword:0000000$1
"ShortcutNum"=dword:00000002
"Shortcut1"="C:\\\\Program Files\\\\Vyx\\\\desklook.exe"
"Shortcut1Name"="Desk Look"
"Shortcut2"="C:\\\\WINDOWS\\\\notepad.exe"
"Shortcut2Name"="TV Guide"
REG
  "$bin/vyxmachine" import "$change"
}

echo "-- the desktop profile"
window_metrics
desk_look desktop
echo "-- project \"TV Night\", Install 1: its shortcuts made, the desktop switched to the TV profile"
project 1
"$bin/vyxmachine" run --wait 'C:\Program Files\Vyx\utility\telefit.exe'
window_metrics
ls "$root/drive_c/WINDOWS/Desktop"
echo "-- \"TV Guide.lnk\" as an independent reader of shortcut files sees it:"
if command -v lnkinfo >/dev/null; then
  lnkinfo "$root/drive_c/WINDOWS/Desktop/TV Guide.lnk" | grep -E 'Local path|Link information' || true
fi
desk_look tv
echo "-- Install 0: the shortcuts removed, the project forgotten, the desktop restored"
project 0
"$bin/vyxmachine" run --wait 'C:\Program Files\Vyx\utility\telefit.exe'
window_metrics
ls "$root/drive_c/WINDOWS/Desktop"
left=$("$bin/vyxmachine" export - | tr -d '\r' | grep -c 'Orvane\\TV Night' || true)
echo "-- registry keys of \"TV Night\" left: $left"
