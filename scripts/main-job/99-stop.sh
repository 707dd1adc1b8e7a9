# The machine shut down: its start-up programs end.
"$bin/vyxmachine" stop
