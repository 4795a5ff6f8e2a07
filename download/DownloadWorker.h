#pragma once
// The download worker: fetches the dialog's address into the staging directory in
// 512-byte blocks and drives the dialog's fields as it goes. When the catalogue lists the
// library's SHA-256, the staged file keeps the library's name only if it has that digest.

#include <memory>

class DialogTie;

// A thread routine. `param` is a heap-made std::shared_ptr<DialogTie>, which the worker
// takes over. It returns 0 on every path.
unsigned DownloadWorker(void* param);
