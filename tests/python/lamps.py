# SPDX-License-Identifier: MIT
"""Lamps on a gauge's picture: runs of a colour along its middle row. As a program,
`lamps.py picture.png` prints the lit (green) and unlit (red) lamps of the picture."""
import sys

from PyQt6.QtGui import QColor, QImage


def runs(image, colour):
    """Runs of the colour along the middle row."""
    y = image.height() // 2
    count, inside = 0, False
    for x in range(image.width()):
        match = QColor(image.pixel(x, y)).rgb() == colour.rgb()
        if match and not inside:
            count += 1
        inside = match
    return count


if __name__ == "__main__":
    picture = QImage(sys.argv[1])
    if picture.isNull():
        sys.exit("cannot read " + sys.argv[1])
    print(runs(picture, QColor(0, 255, 0)), runs(picture, QColor(255, 0, 0)))
