# The Setting Manager page as a user meets it: the Display properties opened,
# Advanced..., the page's tab; a normal tag added through the Add Tag dialog
# and deleted again, all driven by a UI script of the control panel's process.
echo "== The Setting Manager page =="
root=$("$bin/vyxmachine" show | sed -n 's/^root: //p')
steps="$root/page-steps.txt"
{
  echo 'click 1802                   # Advanced...: the adapter'"'"'s sheet'
  echo 'tab 1                        # the Setting Manager page'
  echo 'click 1053                   # Add Normal Tag'
  echo 'type 1068 "Racing"'
  [ -n "${VYX_SCREENSHOTS:-}" ] && echo 'pause 1500                   # time for the picture'
  echo 'click 1'
  echo 'click 1054                   # Delete Tag: the new tag is the selected one'
  echo 'answer Yes'
  echo 'click 2                      # the adapter'"'"'s sheet closed'
  echo 'click 2                      # the Display properties closed'
} > "$steps"
echo "-- rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3 with these steps:"
sed 's/ *#.*//' "$steps"
watcher=
if [ -n "${VYX_SCREENSHOTS:-}" ]; then
  (for _ in $(seq 200); do
     if "$bin/vyxmachine" screenshot --window 'Setting Manager' "$VYX_SCREENSHOTS/add-tag.png" 2>/dev/null; then
       sleep 0.5
       "$bin/vyxmachine" screenshot --window 'Setting Manager' "$VYX_SCREENSHOTS/add-tag.png" 2>/dev/null || true
       echo "-- a picture of the Add Tag dialog: $VYX_SCREENSHOTS/add-tag.png"
       break
     fi
     sleep 0.05
   done) &
  watcher=$!
fi
VYX_UI_SCRIPT="$steps" "$bin/vyxmachine" run --wait rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3 || true
if [ -n "$watcher" ]; then wait "$watcher" || true; fi
echo "-- what the page showed and was asked (the machine's UI record):"
grep -E 'Setting Manager' "$root/session/ui-log.txt" | tail -3 | cut -c1-160 || true
echo "-- the normal tags now (Racing came and went):"
"$bin/vyxsm" list | sed -n '1,2p'
