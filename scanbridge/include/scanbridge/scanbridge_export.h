#pragma once
// What the Scanbridge library exports: its class and records; everything else stays hidden.

#define SCANBRIDGE_EXPORT __attribute__((visibility("default")))
