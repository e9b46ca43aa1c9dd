// The browser's ways in and out for the user's work (ligar_file_web.cpp).
#pragma once

// Before the platform starts: F9 publishes for a download.
void prepara_file_della_pagina();
// After the platform's reset: what the page brings is handled at the waits.
void ascolta_la_pagina();
