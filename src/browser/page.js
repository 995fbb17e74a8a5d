// The page side of the browser host, run before the program starts (linked in as a pre-js, so
// quorbel.js is the only script the page needs): URL parameters as options, the archive in
// the program's file system, frames onto the canvas at each display refresh, keys into the
// machine, fullscreen, and the music through Web Audio.
//
// URL parameters: sound=yes|no and time-of-day=HH:MM:SS.CC as on the command line; the
// test-only stop-at=N runs unpaced to frame N, shows it, exposes its pixels and halts.
var Quorbel = (() => {
  const kChipRate = 49716;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const screen2d = canvas.getContext('2d', { alpha: false });
  const messageLine = document.getElementById('message');
  const stopAt = params.get('stop-at');
  const soundParam = params.get('sound');
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;

  // What tests and the budget script read: when the first frame was shown, how the run ended.
  // syncMs: how far the music heard is ahead of the picture shown (negative: behind), now and
  // at worst, measured at each display refresh.
  const status = { firstFrameAt: null, shownNumber: -1, shownWidth: 0, ended: null,
                   message: '', soundRms: 0, frame: null, audio: 'none', sampleRate: 0,
                   syncMs: null, worstSyncMs: 0 };
  window.quorbel = status;

  function say(text) { messageLine.textContent = text; }

  // --- options ------------------------------------------------------------------------------
  function localTimeOfDay() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}.` +
           two(Math.floor(now.getMilliseconds() / 10));
  }
  const args = ['--time-of-day', params.get('time-of-day') || localTimeOfDay()];
  if (soundParam !== null) args.push('--sound', soundParam);
  if (stopAt !== null) args.push('--stop-at', stopAt);
  if (!AudioContextClass) {
    args.push('--no-audio');
    say('This browser has no Web Audio: the demo runs silent.');
  }
  Module.arguments = args;

  // --- the archive: fetched while the program loads; a missing one is the program's to report
  const archive = fetch('quorbel.gfx')
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null);
  Module.preRun = [() => {
    addRunDependency('quorbel.gfx');
    archive.then((bytes) => {
      if (bytes) FS.writeFile('quorbel.gfx', new Uint8Array(bytes));
      removeRunDependency('quorbel.gfx');
    });
  }];

  // --- picture --------------------------------------------------------------------------------
  // Frames wait here until they are due; each display refresh shows the newest due one.
  const waiting = [];
  let soundDelayMs = 0;  // the picture waits as long as the sound takes to be heard

  function show(frame) {
    if (canvas.width !== frame.width) canvas.width = frame.width;
    if (canvas.height !== frame.height) canvas.height = frame.height;
    const pixels = new Uint8ClampedArray(frame.rgba.buffer);
    screen2d.putImageData(new ImageData(pixels, frame.width, frame.height), 0, 0);
    if (status.firstFrameAt === null) status.firstFrameAt = performance.now();
    status.shownNumber = frame.number;
    status.shownWidth = frame.width;
  }

  function presentFrame(rgba, width, height, number, dueMs) {
    const frame = { rgba, width, height, number, dueMs };
    if (stopAt !== null) {
      status.frame = { number, width, height, rgba: Array.from(rgba) };
      show(frame);
      return;
    }
    waiting.push(frame);
    if (waiting.length > 64) waiting.shift();  // a tab the browser stopped drawing
  }

  // The display's refresh interval, measured. A refresh shows the frames due up to half an
  // interval after its start, so a frame is shown as near to its time as the display allows.
  let refreshMs = 1000 / 60;
  let lastRefresh = null;

  function onRefresh(now) {
    if (lastRefresh !== null && now - lastRefresh < 100) {
      refreshMs += ((now - lastRefresh) - refreshMs) / 16;
    }
    lastRefresh = now;
    const until = now + refreshMs / 2;
    let newest = null;
    while (waiting.length > 0 && waiting[0].dueMs + soundDelayMs <= until) newest = waiting.shift();
    if (newest) {
      show(newest);
      measureSync(newest.dueMs);
    }
    requestAnimationFrame(onRefresh);
  }
  requestAnimationFrame(onRefresh);

  // --- sound ----------------------------------------------------------------------------------
  // The music's samples, each due at a time on the page's clock, played at that time on the
  // audio clock. The same code runs in the worklet (its source is sent there) and in the
  // ScriptProcessor fallback, so it refers to nothing outside itself.
  function defineSoundSchedule() {
    return class SoundSchedule {
      // `ratio`: chip samples per output frame (1 when the context runs at the chip's rate).
      constructor(ratio) {
        this.ratio = ratio;
        this.blocks = [];
        this.anchorFrame = null;  // this output frame plays chip sample anchorSample
        this.anchorSample = 0;
        this.squares = 0;
        this.counted = 0;
      }
      // block: { samples: Int16Array, first: chip sample index, frame: output frame it is due at }
      add(block) {
        this.blocks.push(block);
        const expected = this.anchorFrame === null ? Infinity
            : this.anchorSample + (block.frame - this.anchorFrame) * this.ratio;
        // Clocks drift and timestamps jitter; move only beyond 5 ms, or after a pause.
        if (Math.abs(expected - block.first) > 0.005 * 49716) {
          this.anchorFrame = block.frame;
          this.anchorSample = block.first;
        }
      }
      sampleAt(index) {
        while (this.blocks.length > 0 &&
               this.blocks[0].first + this.blocks[0].samples.length <= index) {
          this.blocks.shift();
        }
        const block = this.blocks[0];
        if (!block || index < block.first) return 0;
        return block.samples[index - block.first] / 32768;
      }
      fill(out, frame) {
        for (let i = 0; i < out.length; ++i) {
          if (this.anchorFrame === null) { out[i] = 0; continue; }
          const position = this.anchorSample + (frame + i - this.anchorFrame) * this.ratio;
          const whole = Math.floor(position);
          const a = this.sampleAt(whole);
          const part = position - whole;
          out[i] = part === 0 ? a : a + (this.sampleAt(whole + 1) - a) * part;
          this.squares += out[i] * out[i];
        }
        this.counted += out.length;
      }
      // Root mean square since the last call, and where the schedule stands.
      report() {
        const rms = this.counted > 0 ? Math.sqrt(this.squares / this.counted) : 0;
        this.squares = 0;
        this.counted = 0;
        return { rms, anchorFrame: this.anchorFrame, anchorSample: this.anchorSample };
      }
    };
  }

  function workletSource() {
    registerProcessor('quorbel-sound', class extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.schedule = new SoundSchedule(options.processorOptions.ratio);
        this.port.onmessage = (event) => this.schedule.add(event.data);
        this.sinceReport = 0;
      }
      process(inputs, outputs) {
        this.schedule.fill(outputs[0][0], currentFrame);
        this.sinceReport += outputs[0][0].length;
        if (this.sinceReport >= sampleRate / 4) {
          this.port.postMessage(this.schedule.report());
          this.sinceReport = 0;
        }
        return true;
      }
    });
  }

  const sound = {
    context: null,
    deliver: null,  // where blocks go once the output is ready
    early: [],      // blocks that came before it was
    schedule: null, // the player's last report
    lastBlock: null,

    // On the first key or click (a user gesture), or at once when the answer is given.
    start() {
      if (this.context || !AudioContextClass || soundParam === 'no') return;
      try {
        this.context = new AudioContextClass({ sampleRate: kChipRate });
      } catch (error) {
        this.context = new AudioContextClass();  // the worklet resamples
      }
      const context = this.context;
      const ratio = kChipRate / context.sampleRate;
      const latencyMs = 1000 * (context.outputLatency || context.baseLatency || 0);
      const ready = (deliver, bufferMs, kind) => {
        soundDelayMs = 40 + bufferMs + latencyMs;
        status.audio = kind;
        status.sampleRate = context.sampleRate;
        this.deliver = deliver;
        this.early.splice(0).forEach((block) => this.queue(block));
      };
      const Schedule = defineSoundSchedule();
      const fallback = () => {
        const schedule = new Schedule(ratio);
        const node = context.createScriptProcessor(2048, 0, 1);
        node.onaudioprocess = (event) => {
          schedule.fill(event.outputBuffer.getChannelData(0),
                        Math.round(event.playbackTime * context.sampleRate));
          sound.heard(schedule.report());
        };
        node.connect(context.destination);
        ready((block) => schedule.add(block), 2 * 2048 * 1000 / context.sampleRate,
              'script-processor');
      };
      if (!context.audioWorklet) { fallback(); return; }
      const source = `const SoundSchedule = (${defineSoundSchedule})();\n(${workletSource})();\n`;
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      context.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(context, 'quorbel-sound',
            { numberOfInputs: 0, outputChannelCount: [1], processorOptions: { ratio } });
        node.port.onmessage = (event) => this.heard(event.data);
        node.connect(context.destination);
        ready((block) => node.port.postMessage(block, [block.samples.buffer]), 0, 'worklet');
      }, fallback);
    },

    // The output frame at which a time on the page's clock is heard.
    frameAt(pageMs) {
      const context = this.context;
      const stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : null;
      const seconds = stamp && stamp.performanceTime > 0
          ? stamp.contextTime + (pageMs - stamp.performanceTime) / 1000
          : context.currentTime + (pageMs - performance.now()) / 1000;
      return Math.round(seconds * context.sampleRate);
    },

    heard(report) {
      status.soundRms = report.rms;
      this.schedule = report;
    },

    // The page time at which the chip sample heard now was due, or null before any is.
    heardDueMs() {
      const report = this.schedule;
      if (!report || report.anchorFrame === null || !this.lastBlock) return null;
      const heardFrame = this.frameAt(performance.now());
      const sample = report.anchorSample +
          (heardFrame - report.anchorFrame) * kChipRate / this.context.sampleRate;
      return this.lastBlock.dueMs + (sample - this.lastBlock.first) * 1000 / kChipRate;
    },

    queue(block) {
      if (!this.deliver) { this.early.push(block); return; }
      this.lastBlock = block;
      this.deliver({ samples: block.samples, first: block.first,
                     frame: this.frameAt(block.dueMs + soundDelayMs) });
    },
  };
  if (soundParam === 'yes') sound.start();

  function measureSync(shownDueMs) {
    const heard = sound.context && sound.context.state === 'running' ? sound.heardDueMs() : null;
    status.syncMs = heard === null ? null : heard - shownDueMs;
    if (heard === null) return;
    if (Math.abs(status.syncMs) > Math.abs(status.worstSyncMs)) status.worstSyncMs = status.syncMs;
  }

  function queueSound(samples, first, dueMs) {
    if (sound.context) sound.queue({ samples, first, dueMs });
  }

  // A hidden tab stops the clock (the program waits) and the sound with it.
  document.addEventListener('visibilitychange', () => {
    if (!sound.context) return;
    if (document.hidden) sound.context.suspend(); else sound.context.resume();
  });

  // --- keys and fullscreen ------------------------------------------------------------------
  // PC scan codes (set 1) by key position; the BIOS reports these keys as 0 and the scan code.
  const scanCodes = { Escape: 0x01, Minus: 0x0C, Equal: 0x0D, Backspace: 0x0E, Tab: 0x0F,
    BracketLeft: 0x1A, BracketRight: 0x1B, Enter: 0x1C, NumpadEnter: 0x1C, Semicolon: 0x27,
    Quote: 0x28, Backquote: 0x29, Backslash: 0x2B, Comma: 0x33, Period: 0x34, Slash: 0x35,
    NumpadMultiply: 0x37, Space: 0x39, NumpadSubtract: 0x4A, NumpadAdd: 0x4E,
    NumpadDivide: 0x35, IntlBackslash: 0x56 };
  const extendedKeys = { Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4B,
    ArrowRight: 0x4D, End: 0x4F, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53 };
  const rows = [['1234567890', 0x02], ['QWERTYUIOP', 0x10], ['ASDFGHJKL', 0x1E],
                ['ZXCVBNM', 0x2C]];
  for (const [keys, first] of rows) {
    [...keys].forEach((key, i) => {
      scanCodes[/\d/.test(key) ? `Digit${key}` : `Key${key}`] = first + i;
    });
  }
  for (let n = 1; n <= 10; ++n) extendedKeys[`F${n}`] = 0x3A + n;
  const numpadDigits = [0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49];
  numpadDigits.forEach((scan, digit) => { scanCodes[`Numpad${digit}`] = scan; });
  scanCodes.NumpadDecimal = 0x53;

  // [ascii, scan] as the BIOS keyboard service reports the key, or null for none.
  function biosKey(event) {
    const code = event.code;
    if (code in extendedKeys) {
      const scan = extendedKeys[code];
      if (!/^F\d+$/.test(code)) return [0, scan];
      return [0, scan + (event.altKey ? 0x2D : event.ctrlKey ? 0x23 : event.shiftKey ? 0x19 : 0)];
    }
    const scan = scanCodes[code];
    if (scan === undefined) return null;
    switch (code) {
      case 'Escape': return [27, scan];
      case 'Enter': case 'NumpadEnter': return [event.ctrlKey ? 10 : 13, scan];
      case 'Backspace': return [event.ctrlKey ? 127 : 8, scan];
      case 'Tab': return event.shiftKey ? [0, scan] : [9, scan];
      default: break;
    }
    if (event.key.length !== 1) return code.startsWith('Numpad') ? [0, scan] : null;
    const c = event.key.charCodeAt(0);
    if (c < 32 || c > 126) return null;
    if (/^Key[A-Z]$/.test(code)) {
      if (event.altKey) return [0, scan];
      if (event.ctrlKey) return [code.charCodeAt(3) - 64, scan];
    } else if (event.altKey || event.ctrlKey) {
      return null;
    }
    return [c, scan];
  }

  const screenBox = document.getElementById('screen');
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screenBox.requestFullscreen) screenBox.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullscreen();
  });
  canvas.addEventListener('dblclick', toggleFullscreen);
  canvas.addEventListener('click', () => {
    if (sound.context) sound.context.resume();
  });

  let running = false;
  const earlyKeys = [];
  window.addEventListener('keydown', (event) => {
    if (event.code === 'F11') {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    const key = biosKey(event);
    if (!key) return;
    // The page keeps the keys that would scroll it or type; the browser's own shortcuts
    // (function keys, Ctrl, Alt) still work, and the demo gets them too.
    if (!/^F\d+$/.test(event.code) && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
    }
    // The first key is also the gesture that lets the browser start the sound.
    sound.start();
    if (sound.context && sound.context.state === 'suspended' && !document.hidden) {
      sound.context.resume();
    }
    if (running) Module._quorbel_key(key[0], key[1]); else earlyKeys.push(key);
  });
  Module.onRuntimeInitialized = () => {
    running = true;
    earlyKeys.splice(0).forEach((key) => Module._quorbel_key(key[0], key[1]));
  };

  // The program itself failed to load or start (a missing quorbel.wasm, say); the console has
  // emscripten's own account.
  Module.onAbort = () =>
    ended('aborted', 'The demo could not start: its program, quorbel.wasm, did not load or run.');

  function ended(how, message) {
    status.ended = how;
    status.message = message;
    if (how === 'failed' || how === 'aborted') say(message);
    else if (how === 'finished') say('The demo has ended. Reload the page to watch it again.');
    if (sound.context && how !== 'finished') sound.context.suspend();
  }

  return { presentFrame, queueSound, hidden: () => document.hidden, ended };
})();
