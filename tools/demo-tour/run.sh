#!/usr/bin/env bash
# The demo tour without a screen: enters a customer, lists the customers (or,
# in a library without the customer list, a customer's ship-to addresses),
# prints reports to PDF files and changes an invoice of the trade batch on the
# demo company, each step a script that `korvane run` plays as a user would.
# Says where the PDF files are.
#
#   tools/demo-tour/run.sh KORVANE DATA-FOLDER
#
# Everything the tour writes goes to DATA-FOLDER/tour: the PDF files, the
# scripts as played, a trace of each step and, when the program has the
# desktop front-end, a picture of each window in screenshots/.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="$1"
data="$(cd "$2" && pwd)"
tour="$data/tour"
# The demo company's user.
user="ADM"

shopt -u patsub_replacement 2>/dev/null || true

rm -rf "$tour"
mkdir -p "$tour/scripts" "$tour/settings"
# The tour keeps settings of its own: it neither reads nor changes the
# user's, and plays the same on a machine that has none yet.
export KORVANE_SETTINGS="$tour/settings"

has_desktop() { "$exe" help | grep -q '^  desktop'; }
has_procedure() { "$exe" procedures | grep -qx "$1"; }

# The script with @TOUR@ replaced by the tour's folder, written as a text of
# the script language (backslashes and quotes escaped).
played_script() {
  local name="$1" text folder
  text="$(<"$HERE/$name.script")"
  folder="${tour//\\/\\\\}"
  folder="${folder//\"/\\\"}"
  printf '%s\n' "${text//@TOUR@/$folder}" >"$tour/scripts/$name.script"
  echo "$tour/scripts/$name.script"
}

# step TITLE SCRIPT PROCEDURE [RUN OPTIONS]
step() {
  local title="$1" name="$2" procedure="$3"
  shift 3
  local options=(--data "$data" --user "$user" --script "$(played_script "$name")" --trace "$tour/$name.trace")
  if has_desktop; then options+=(--screenshots "$tour/screenshots/$name"); fi
  echo "== $title ($procedure)"
  # The settings the library writes (window positions) go to the tour's own
  # settings folder, whatever folder it runs in.
  "$exe" run "$procedure" "${options[@]}" "$@" >/dev/null
}

step "Entering a new customer" enter-customer UpdateARCust --request 1
if has_procedure BROWSEARCUST; then
  step "Finding it in the customer list and printing its envelope" list-customers BrowseARCust
else
  step "Listing the ship-to addresses of a customer" list-shipto BrowseARShipTo --request 4
fi
step "Printing the notes of a customer" print-notes UpdateARCust --request 2
if has_procedure UPDATEARINV; then
  step "Adding freight to an invoice of the trade batch" change-invoice UpdateARInv --request 2
fi

echo
echo "The tour's PDF files are in $tour:"
find "$tour" -maxdepth 1 -name '*.pdf' -printf '  %f\n' | sort
if [[ -d "$tour/screenshots" ]]; then echo "Pictures of its windows are in $tour/screenshots."; fi
