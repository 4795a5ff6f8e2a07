#pragma once
// The download worker: fetches the dialog's address into the staging directory in
// 512-byte blocks and drives the dialog's fields as it goes.

#include <memory>

class DialogTie;

// A thread routine. `param` is a heap-made std::shared_ptr<DialogTie>, which the worker
// takes over. It returns 0 on every path.
unsigned DownloadWorker(void* param);
