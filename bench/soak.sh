#!/usr/bin/env bash
# The soak (tests/soak/run): 1000 rounds of download and install and 10,000 searches in one
# Quenmar process, or as many as fit in QUENMAR_SOAK_MINUTES minutes when that is set.
set -euo pipefail
exec "$QUENMAR_SOURCE_DIR/tests/soak/run" ${QUENMAR_SOAK_MINUTES:+--minutes "$QUENMAR_SOAK_MINUTES"}
