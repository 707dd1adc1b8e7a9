# The machine, the adapter's settings as a tag, and a save / change / load
# round trip through the store.
echo "== The machine =="
"$bin/vyxmachine" show

echo
echo "== The adapter's settings, saved as the tag \"Desk\" =="
"$bin/vyxsm" save Desk
"$bin/vyxsm" show Desk

echo
echo "== A change behind the store's back: 800x600 at 16 bits, a redder desktop =="
cat > "$change" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Config\0001\Display\Adapter1]
"Mode"="800,600,16,75"

[HKEY_LOCAL_MACHINE\Software\Vyx\Components\Gamma\DISPLAY1]
"Red"="150"
REG
"$bin/vyxmachine" import "$change"
"$bin/vyxsm" save Changed
"$bin/vyxsm" show Changed | grep -E "Resolution|Colors|Red"

echo
echo "== \"Desk\" loaded back =="
"$bin/vyxsm" load Desk
"$bin/vyxsm" save Check
"$bin/vyxsm" show Check | grep -E "Resolution|Colors|Red"
"$bin/vyxsm" remove Changed
"$bin/vyxsm" remove Check
"$bin/vyxsm" list
