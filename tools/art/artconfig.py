"""Settings shared by the generators (set from the command line of generate.py)."""

# Orientation of the top-down running bodies: "up" draws the head toward the top of the image (-y),
# "left" draws it toward the left (-x). See README.md for which one suits the runner's body rotation.
RUN_FACING = "up"
