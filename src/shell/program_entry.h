#pragma once
// The program: start-up, the sound question, the twelve scenes, shutdown.
#include "vga/display.h"

extern bool SoundEnabled;

// Runs the whole demo on the attached machine and returns the exit status (0 at the end).
int RunQuorbel();

void StartUp();
void AskForSound();
void ShutDown();
