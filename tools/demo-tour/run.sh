#!/usr/bin/env bash
# The demo tour: a billing clerk's day on the demo company, each step a
# script that `korvane run` plays as the clerk would. A new invoice batch
# with an invoice of three lines, printed to a PDF file and posted; a part
# payment of it received and posted; the aging report and the customer's
# statement printed to PDF files. Ends naming each PDF file and the
# company's folder.
#
#   tools/demo-tour/run.sh KORVANE DATA-FOLDER
#
# Everything the tour writes goes to DATA-FOLDER/tour: the PDF files, the
# scripts as played, a trace of each step and, when the program has the
# desktop front-end, a picture of each window in screenshots/ (none when
# KORVANE_TOUR_SCREENSHOTS is 0). A step that does not go as its script
# says, or that leaves a PDF file unwritten, stops the tour with a message
# and a status that is not 0.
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

takes_screenshots() { [[ "${KORVANE_TOUR_SCREENSHOTS:-1}" != 0 ]] && "$exe" help | grep -q '^  desktop'; }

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

# The PDF files the day wrote, as "what it is<TAB>file name" in the order
# they were written.
documents=()

# step TITLE SCRIPT PROCEDURE [RUN OPTIONS] [-- PDF-DESCRIPTION PDF-NAME ...]
step() {
  local title="$1" name="$2" procedure="$3"
  shift 3
  local options=(--data "$data" --user "$user" --script "$(played_script "$name")" --trace "$tour/$name.trace")
  while [[ $# -gt 0 && "$1" != "--" ]]; do options+=("$1"); shift; done
  [[ $# -gt 0 ]] && shift
  if takes_screenshots; then options+=(--screenshots "$tour/screenshots/$name"); fi
  echo "== $title ($procedure)"
  # The settings the library writes (window positions) go to the tour's own
  # settings folder, whatever folder it runs in.
  if ! "$exe" run "$procedure" "${options[@]}" >/dev/null; then
    echo "demo tour: the step \"$title\" did not go as $tour/scripts/$name.script says" >&2
    echo "demo tour: what the clerk was shown is in $tour/$name.trace" >&2
    exit 1
  fi
  while [[ $# -gt 1 ]]; do
    if [[ ! -s "$tour/$2" ]]; then
      echo "demo tour: the step \"$title\" wrote no PDF file $tour/$2" >&2
      exit 1
    fi
    documents+=("$1"$'\t'"$2")
    shift 2
  done
}

step "Entering an invoice of three lines in a new batch, printing it and posting the batch" \
  invoice-batch BrowseARBatch -- "Invoice to Eastside Glass & Glazing" "Eastside Glass - Invoice.pdf"
step "Receiving a part payment of the invoice and posting it" receive-payment BrowseARRecpt
step "Printing the aging of every customer" print-aging BrowseARAgingLimits \
  -- "Aging report" "Aging - All Customers.pdf"
step "Printing the statement of Eastside Glass & Glazing" print-statement UpdateARCust --request 2 \
  -- "Statement of Eastside Glass & Glazing" "Eastside Glass - Statement.pdf"

echo
echo "The day's documents:"
for document in "${documents[@]}"; do
  printf '  %s: %s\n' "${document%%$'\t'*}" "$tour/${document#*$'\t'}"
done
echo "The company, with the invoice posted and its part payment applied, is in $data."
if [[ -d "$tour/screenshots" ]]; then echo "Pictures of the windows are in $tour/screenshots."; fi
