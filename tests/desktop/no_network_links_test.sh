#!/usr/bin/env bash
# The program links no network library and calls no network function of its own: its needed
# libraries are the graphics, sound and C++ ones, and it imports none of the socket or name
# lookup functions. (SDL, which it links, may talk to the local display and sound server
# through a local socket; a whole order played headless opens no socket at all, see
# DesktopShellOrders.)
set -u
velmira=$1
needed=$(readelf -d "$velmira" | awk -F'[][]' '/NEEDED/ {print $2}')
[ -n "$needed" ] || { echo "FAIL: readelf listed nothing"; exit 1; }
bad=$(grep -Ei 'curl|ssl|crypto|gnutls|nss|soup|resolv|zmq|websocket|http|avahi|mosquitto|grpc' <<<"$needed")
[ -z "$bad" ] || { echo "FAIL: the program links $bad"; exit 1; }
imports=$(nm -D --undefined-only "$velmira" | awk '{print $NF}' | sed 's/@.*//')
calls=$(grep -Ex 'socket|socketpair|connect|bind|listen|accept4?|send(to|msg)?|recv(from|msg)?|getaddrinfo|gethostbyname2?(_r)?|getnameinfo|res_n?query' <<<"$imports")
[ -z "$calls" ] || { echo "FAIL: the program calls $calls"; exit 1; }
echo "links only: $(tr '\n' ' ' <<<"$needed")"
