#!/bin/sh
# Runs a command with RIBNEST_FULL_DISK naming a fresh 64 KiB tmpfs, mounted in a private user and
# mount namespace: it needs no rights and leaves nothing mounted behind. Exits 77 (skipped) where the
# system allows no such namespace.
unshare --user --map-root-user --mount true 2>/dev/null || { echo "no private mount namespace here"; exit 77; }
exec unshare --user --map-root-user --mount sh -c '
  dir=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs "$dir" && RIBNEST_FULL_DISK="$dir" exec "$@"' sh "$@"
