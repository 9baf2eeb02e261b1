# A fresh Debian 12 (bookworm, minbase) in a folder, for the scripts that
# check what a new machine sees. Sourced, not run:
#
#   source scripts/lib/debian-chroot.bash
#   chroot_require_root
#   chroot_create ROOT       debootstrap into ROOT (made, must not exist); from
#                            then on every exit of the calling script ends what
#                            runs inside, unmounts what was mounted and removes
#                            ROOT (kept where MESH3_KEEP_CHROOT=1)
#   chroot_enter             /proc, /dev (with /dev/pts and /dev/shm) and /sys
#                            mounted in ROOT
#   chroot_run COMMAND...    a bash command line inside, as root, with a clean
#                            environment and no terminal
#
# The host's own certificate authorities (/usr/local/share/ca-certificates,
# an intercepting proxy's for instance) are copied in, so that the chroot
# reaches over https what the host reaches; ca-certificates takes them in
# when it is installed there, and node is pointed at the same bundle.
#
# The mirror is MESH3_DEBIAN_MIRROR, http://deb.debian.org/debian unless set.

chroot_root=""
chroot_mounts=()

chroot_require_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "$0: needs root (debootstrap, chroot and mount)" >&2
    exit 1
  fi
  command -v debootstrap >/dev/null || { echo "$0: needs debootstrap (Debian package debootstrap)" >&2; exit 1; }
}

chroot_create() {
  mkdir "$1"
  chroot_root=$(realpath "$1")
  trap chroot_remove EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  echo "== debootstrap into $chroot_root"
  debootstrap --variant=minbase bookworm "$chroot_root" "${MESH3_DEBIAN_MIRROR:-http://deb.debian.org/debian}" \
    >"$chroot_root.debootstrap.log" 2>&1 || { tail -20 "$chroot_root.debootstrap.log"; return 1; }
  cp /etc/resolv.conf "$chroot_root/etc/resolv.conf"
  mkdir -p "$chroot_root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$chroot_root/usr/local/share/ca-certificates/" 2>/dev/null || true
}

chroot_mount() {
  local source=$1 target=$chroot_root$2
  shift 2
  mount "$@" "$source" "$target"
  chroot_mounts+=("$target")
}

chroot_enter() {
  chroot_mount proc /proc -t proc
  chroot_mount /dev /dev --bind
  # /dev/ptmx is the host's, so the pseudo-terminals it opens must be the
  # host's as well.
  chroot_mount /dev/pts /dev/pts --bind
  chroot_mount /dev/shm /dev/shm --bind
  chroot_mount sysfs /sys -t sysfs
}

# Run in the background and waited for, so that a signal to the script is
# acted on at once, not when the command inside ends.
chroot_run() {
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
    chroot "$chroot_root" /bin/bash -c "$*" </dev/null &
  wait $!
}

# Ends every process whose root is the chroot, then unmounts in reverse
# order; a mount that stays busy is detached lazily so that none is left.
chroot_leave() {
  local process index
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$chroot_root" ]; then
      kill -KILL "${process#/proc/}" 2>/dev/null || true
    fi
  done
  for ((index = ${#chroot_mounts[@]} - 1; index >= 0; index--)); do
    umount "${chroot_mounts[index]}" 2>/dev/null || umount -l "${chroot_mounts[index]}"
  done
  chroot_mounts=()
}

# Removed only when nothing at all is mounted below it any more (debootstrap
# mounts of its own included).
chroot_remove() {
  [ -n "$chroot_root" ] || return 0
  chroot_leave
  if [ "${MESH3_KEEP_CHROOT:-0}" = 1 ]; then
    echo "The chroot stays in $chroot_root"
  elif awk -v root="$chroot_root" '$2 == root || index($2, root "/") == 1 { found = 1 } END { exit !found }' \
         /proc/self/mounts; then
    echo "$0: something is still mounted below $chroot_root; it is left as it is" >&2
  else
    rm -rf --one-file-system "$chroot_root"
  fi
}
