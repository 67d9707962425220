#!/usr/bin/env bash
# Shows that the README's two commands work on a new Debian 12 machine: makes a clean Debian 12
# root with mmdebstrap from the apt sources this machine is configured with, puts a clean clone of
# HEAD into it and runs there, as that machine's root user would, `bash scripts/test.sh` and then
# `bash scripts/run.sh` under xvfb-run until the main window is up (the welcome slides of a first
# start are closed with Esc), then ends the program and checks its log. Prints how long each step
# took and exits non-zero at the first failure. Slow (a whole install, builds without a warm
# compiler cache and the whole suite): not part of CI.
#
# Usage (as root: it makes the root and enters it with chroot):
#   bash scripts/verificar-maquina-nova.sh [--manter] [pasta]
# pasta: where the new root is made (empty or absent; by default a new folder under /var/tmp).
# --manter: keeps the root at the end (the build folders and logs stay in <pasta>/root/fiscor).
# FISCOR_JOBS, when set, is handed to both commands (parallel compile jobs).
set -euo pipefail
cd "$(dirname "$0")/.."
REPO=$PWD

MANTER=0
PASTA=""
for a in "$@"; do
    case "$a" in
    --manter) MANTER=1 ;;
    -*)
        echo "Uso: bash scripts/verificar-maquina-nova.sh [--manter] [pasta]" >&2
        exit 2
        ;;
    *) PASTA=$a ;;
    esac
done
if [ "$(id -u)" -ne 0 ]; then
    echo "Execute como root: a raiz nova é montada e usada com chroot." >&2
    exit 2
fi

INICIO=$(date +%s)
ETAPA_INICIO=$INICIO
etapa() {
    ETAPA_INICIO=$(date +%s)
    echo
    echo "=== [$(date '+%H:%M:%S')] $*"
}
fim_etapa() {
    local agora
    agora=$(date +%s)
    echo "=== $1: $(((agora - ETAPA_INICIO) / 60)) min $(((agora - ETAPA_INICIO) % 60)) s"
}
falhou() {
    local agora
    agora=$(date +%s)
    echo "=== FALHOU: $1 ($(((agora - ETAPA_INICIO) / 60)) min $(((agora - ETAPA_INICIO) % 60)) s)" >&2
    exit 1
}

if [ -z "$PASTA" ]; then
    PASTA=$(mktemp -d /var/tmp/fiscor-maquina-nova.XXXXXX)
elif [ -e "$PASTA" ] && [ -n "$(ls -A "$PASTA")" ]; then
    echo "A pasta $PASTA não está vazia." >&2
    exit 2
fi
mkdir -p "$PASTA"
PASTA=$(cd "$PASTA" && pwd)
limpar() {
    if [ "$MANTER" -eq 0 ]; then
        rm -rf --one-file-system "$PASTA"
    else
        echo "Raiz mantida em $PASTA"
    fi
}
trap limpar EXIT

# Runs a command as root of the new machine: its own mount and process namespaces (every mount
# and every process it leaves ends with it), the host's network for the package mirror, a login
# environment without anything of this shell's. The shell stays the namespace's first process
# (the trailing exit keeps bash from exec'ing the command): when xvfb-run is that first process it
# never sees Xvfb's ready signal (SIGUSR1) and waits forever.
na_raiz() {
    local ambiente=(HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb LANG=C.UTF-8
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    if [ -n "${FISCOR_JOBS:-}" ]; then ambiente+=("FISCOR_JOBS=$FISCOR_JOBS"); fi
    unshare --mount --pid --fork --kill-child -- bash -c '
        set -e
        R=$1
        shift
        mount -t proc proc "$R/proc"
        mount -t sysfs sysfs "$R/sys"
        mount --rbind /dev "$R/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$R/dev/shm"
        exec chroot "$R" /usr/bin/env -i "$@"' -- "$PASTA" "${ambiente[@]}" \
        bash -c "cd /root/fiscor && $1; exit \$?"
}

# --- 1. The new machine: Debian 12 from this machine's apt sources (and the Acquire settings
# that say how this machine reaches them); nothing else is installed.
etapa "Raiz limpa do Debian 12 em $PASTA"
if ! command -v mmdebstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap \
        || falhou "instalar o mmdebstrap"
fi
FONTES=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$f"; then FONTES+=("$f"); fi
done
[ ${#FONTES[@]} -gt 0 ] || falhou "nenhuma fonte do apt configurada nesta máquina"
OPCOES_APT=()
for f in /etc/apt/apt.conf.d/*; do
    if [ -f "$f" ] && grep -qE '^[[:space:]]*Acquire::' "$f"; then OPCOES_APT+=("--aptopt=$f"); fi
done
mmdebstrap --quiet --mode=root "${OPCOES_APT[@]}" bookworm "$PASTA" "${FONTES[@]}" \
    || falhou "mmdebstrap"
# What every installed Debian machine has and a bare root lacks.
if [ ! -s "$PASTA/etc/hosts" ]; then
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$PASTA/etc/hosts"
fi
echo "Pacotes na raiz nova: $(chroot "$PASTA" dpkg-query -W | wc -l)"
fim_etapa "Raiz limpa"

# --- 2. A clean clone of HEAD, as `git clone` gives it.
etapa "Clone limpo de $(git -C "$REPO" rev-parse --short HEAD)"
git clone --quiet --no-hardlinks "$REPO" "$PASTA/root/fiscor" || falhou "git clone"
git -C "$PASTA/root/fiscor" checkout --quiet --detach "$(git -C "$REPO" rev-parse HEAD)" \
    || falhou "git checkout"
fim_etapa "Clone"

# --- 3. The README's test command.
etapa "bash scripts/test.sh"
antes=$(chroot "$PASTA" dpkg-query -W | wc -l)
set +e
na_raiz 'bash scripts/test.sh' 2>&1 | tee "$PASTA/teste.log" | grep --line-buffered -E \
    '^(Instalando pacotes|=== |[0-9]+% tests passed|Total Test time|The following tests FAILED|.*\*\*\*Failed|.*Done [0-9]+ runs|.*ERROR: libFuzzer)'
estado=("${PIPESTATUS[@]}")
set -e
[ "${estado[0]}" -eq 0 ] || falhou "bash scripts/test.sh (log: $PASTA/teste.log)"
echo "Pacotes instalados pelo projeto: $(($(chroot "$PASTA" dpkg-query -W | wc -l) - antes))"
fim_etapa "bash scripts/test.sh"

# --- 4. The README's start command, under a virtual X server, until the main window is up.
# Only this check needs xdotool (to find the windows, press Esc on the welcome slides and learn
# the program's process): it comes after the test command, so it cannot stand in for a package
# the project's script should install.
etapa "bash scripts/run.sh sob xvfb-run até a janela principal"
na_raiz 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xdotool >/dev/null' \
    || falhou "instalar o xdotool"
cat >"$PASTA/root/janela-principal.sh" <<'FIM'
# Starts the README's run command and waits for the main window; then ends the program.
bash scripts/run.sh >/root/run.log 2>&1 &
for i in $(seq 1 1800); do
    sleep 1
    for w in $(xdotool search --onlyvisible --name '^Bem-vindo ao Fiscor' 2>/dev/null); do
        echo "Boas-vindas da primeira execução: Esc"
        xdotool windowfocus --sync "$w" key Escape 2>/dev/null || true
    done
    for w in $(xdotool search --onlyvisible --name '^Fiscor - Vers' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ "$WIDTH" -gt 800 ]; then
            pid=$(xdotool getwindowpid "$w")
            echo "Janela principal: \"$(xdotool getwindowname "$w")\" ${WIDTH}x${HEIGHT}," \
                "processo $(cat "/proc/$pid/comm") após $i s; SIGTERM"
            kill -TERM "$pid"
            for _ in $(seq 1 60); do
                if [ ! -d "/proc/$pid" ]; then
                    echo "O programa terminou."
                    exit 0
                fi
                sleep 1
            done
            echo "O programa não terminou 60 s depois do SIGTERM." >&2
            exit 1
        fi
    done
    if ! jobs %1 >/dev/null 2>&1 && ! pgrep -x 'Fiscor|Fiscorv25' >/dev/null; then
        echo "O programa terminou sem mostrar a janela principal:" >&2
        tail -20 /root/run.log >&2
        exit 1
    fi
done
echo "A janela principal não apareceu em 30 min:" >&2
tail -20 /root/run.log >&2
exit 1
FIM
na_raiz 'xvfb-run -a -s "-screen 0 1366x768x24" bash /root/janela-principal.sh' \
    || falhou "bash scripts/run.sh (log: $PASTA/root/run.log)"
# What the program wrote at start about missing services and resources.
faltas=$(grep -rhE 'Serviço não instalado|Recurso embutido ausente' "$PASTA/root/fiscor/build/demo" \
    --include='*.log' 2>/dev/null || true)
if [ -n "$faltas" ]; then
    echo "$faltas" >&2
    falhou "o programa registrou serviços ou recursos ausentes"
fi
fim_etapa "bash scripts/run.sh"

agora=$(date +%s)
echo
echo "=== Máquina nova: tudo passou em $(((agora - INICIO) / 60)) min $(((agora - INICIO) % 60)) s"
