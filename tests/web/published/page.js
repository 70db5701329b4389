// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The worker registered as that release registered it.
navigator.serviceWorker.register("service-worker.js", { scope: "./" });
