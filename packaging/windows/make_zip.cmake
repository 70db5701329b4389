# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# cmake -DZIP_PROGRAM=... -DZIP=... -DZIP_LIST=... -P make_zip.cmake (in the folder above TELMARO)
# The portable zip: its entries in the list's sorted order, each with its
# file's time (the release's) and nothing more of the file system (-X: no
# owner, access or change times), in UTC, since zip keeps local time.
file(REMOVE ${ZIP})
set(ENV{TZ} UTC)
execute_process(COMMAND ${ZIP_PROGRAM} -X -D -q -9 ${ZIP} -@ INPUT_FILE ${ZIP_LIST} COMMAND_ERROR_IS_FATAL ANY)
