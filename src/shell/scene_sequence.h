#pragma once

// The twelve scenes, each once, in their fixed order.
void RunScenes();
