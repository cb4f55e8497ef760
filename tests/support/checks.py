"""The checks' record and number reading shared by the scripts that read ribnest-cli's files back.

Each script puts this folder on sys.path from its own place in the tree and imports from it.
"""
import re

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def hundredths(text):
    """The exact hundredths of a number written with at most two decimals."""
    match = re.fullmatch(r"(-?)(\d+)(?:\.(\d{1,2}))?", text)
    if not match:
        raise ValueError(f"not a number with at most two decimals: {text!r}")
    value = int(match.group(2)) * 100 + int((match.group(3) or "0").ljust(2, "0"))
    return -value if match.group(1) else value
