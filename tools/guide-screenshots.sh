#!/usr/bin/env bash
# Makes the pictures of the user's guide (docs/guide/*.png) again: creates the
# demo company in a scratch folder, plays each script of
# tools/guide-screenshots/ on it with `korvane run ... --screenshots`, and
# keeps the last picture of the window the script is about.
#
#   tools/guide-screenshots.sh [KORVANE]
#
# KORVANE is the program (default: the development build's). It needs the
# desktop front-end; the windows are drawn on Qt's offscreen platform, so no
# screen is needed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${1:-$ROOT/build/dev/host/korvane}"
scripts="$ROOT/tools/guide-screenshots"
pictures="$ROOT/docs/guide"
# The demo company's user.
user="ADM"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/guide-screenshots-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
# The runs keep settings of their own (window positions), never the user's.
export KORVANE_SETTINGS="$scratch/settings"
export QT_QPA_PLATFORM=offscreen

"$exe" demo --data "$scratch/data" >/dev/null

# picture NAME PROCEDURE WINDOW-LABEL [RUN OPTIONS]: plays NAME.script on
# PROCEDURE and keeps the last picture of the window WINDOW-LABEL as NAME.png.
picture() {
  local name="$1" procedure="$2" label="$3"
  shift 3
  local shots="$scratch/shots/$name"
  "$exe" run "$procedure" --data "$scratch/data" --user "$user" --script "$scripts/$name.script" \
    --screenshots "$shots" "$@" >/dev/null
  local kept
  kept="$(find "$shots" -name "*-${label//\$/-}-*.png" | sort | tail -n 1)"
  if [[ -z "$kept" ]]; then
    echo "guide-screenshots: $name.script showed no window $label" >&2
    exit 1
  fi
  cp "$kept" "$pictures/$name.png"
  echo "  docs/guide/$name.png"
}

mkdir -p "$pictures"
echo "Pictures of the guide:"
picture customer-list BrowseARCust 'P1$QUICKWINDOW'
picture customer-form UpdateARCust 'P113$QUICKWINDOW' --request 2
picture invoice-batches BrowseARBatch 'BROWSEARBATCH$QUICKWINDOW'
picture invoice-form UpdateARInv 'P201$QUICKWINDOW' --request 2
picture print-limits LimitPrintInvoices 'LIMITPRINTINVOICES$WINDOW'
picture progress-billing UpdateARBill 'P215$QUICKWINDOW' --request 2
picture receipts-list BrowseARRecpt 'P156$QUICKWINDOW'
picture receipt-form BrowseARRecpt 'P158$QUICKWINDOW'
picture statements BrowseARStatementLimits 'P6$QUICKWINDOW'
picture statement-format BrowseARStatementLimits 'P7$QUICKWINDOW'
picture aging BrowseARAgingLimits 'P1$QUICKWINDOW'
picture aging-format BrowseARAgingLimits 'P2$QUICKWINDOW'
picture customer-lists BrowseARCustomerListLimits 'BROWSEARCUSTOMERLISTLIMITS$QUICKWINDOW'
picture customer-list-format BrowseARCustomerListLimits 'UPDATEARCUSTOMERLISTLIMITS$QUICKWINDOW'
picture draw-jobs BrowseAIA 'BROWSEAIA$WINDOW'
picture unit-price-worksheet BrowseUPB 'UPDATEUPB$WINDOW' --today 2025-01-15
picture receipt-check-entered BrowseARRecpt 'P158$QUICKWINDOW'
picture receipt-part-payment BrowseARRecpt 'P158$QUICKWINDOW'
picture receipt-overpayment BrowseARRecpt 'P381$WINDOW'
picture job-billing-jobs BrowseAutoJob 'BROWSEAUTOJOB$WINDOW'
picture import-sources ImportARInv 'IMPORTARINV$WINDOW'
picture draw-form BrowseAIA 'UPDATEAIA$WINDOW'
picture tax-formats BrowseARTaxLimits 'BROWSEARTAXLIMITS$QUICKWINDOW'
picture voiding BrowseInvoiceVoid 'BROWSEINVOICEVOID$WINDOW'
picture sales-orders BrowseOrder 'BrowseOrder$WINDOW'
picture order-form BrowseOrder 'P3$QUICKWINDOW'
picture contacts BrowseCMMasterAct 'P222$QUICKWINDOW'
picture registers PointOfSale 'PointOfSale$WINDOW'
picture sale-screen PointOfSale 'UpdateCSHeader$WINDOW'
picture register-transactions BrowseCSBatch 'BrowseCSBatch$WINDOW'
