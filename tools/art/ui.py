"""Interface art: icons (bundle icon) and panels, buttons, bars and pictures (bundle ui)."""

import ui_icons
import ui_panels
import extras


def generate(root, man):
    ui_icons.generate(root, man)
    ui_panels.generate(root, man)
    extras.generate(root, man)
