// The file layer in one include: keyed, sequential, relative and line-sequential files, the
// batching of writes, path mapping, whole-file operations and the rebuild of keyed files.
#pragma once

#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/rebuild.h"
#include "runtime/files/record.h"
#include "runtime/files/status.h"
