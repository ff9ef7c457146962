// The game's touch script format (engine/backends/headless/scripted_input.h) as DevTools touch
// events: "<frame> tap x y", "<frame> drag finger x0 y0 x1 y1 frames", "<frame> down|move|up
// finger x y". Coordinates are pixels from the bottom left, or shares of the screen with '%'.
export function parseScript(text) {
  const commands = [];
  text.split('\n').forEach((raw, index) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const words = line.split(/\s+/);
    const frame = Number(words[0]);
    const kind = words[1];
    const fail = (why) => { throw new Error(`script line ${index + 1}: ${why}: ${raw}`); };
    if (!Number.isInteger(frame) || frame < 0) fail('no frame number');
    const coord = (word) => {
      if (word === undefined) fail('a coordinate is missing');
      const share = word.endsWith('%');
      const value = Number(share ? word.slice(0, -1) : word);
      if (!Number.isFinite(value)) fail('not a coordinate');
      return { value: share ? value / 100 : value, share };
    };
    if (kind === 'tap') commands.push({ frame, kind, finger: 0, x0: coord(words[2]), y0: coord(words[3]) });
    else if (kind === 'drag')
      commands.push({ frame, kind, finger: Number(words[2]), x0: coord(words[3]), y0: coord(words[4]),
        x1: coord(words[5]), y1: coord(words[6]), frames: Number(words[7]) });
    else if (kind === 'down' || kind === 'move' || kind === 'up')
      commands.push({ frame, kind, finger: Number(words[2]), x0: coord(words[3]), y0: coord(words[4]) });
    else if (!['focus', 'pause', 'back', 'quit'].includes(kind)) fail('unknown command ' + kind);
  });
  return commands;
}

// DOM touch events in frame order, in the page's CSS pixels (origin top left): each names the
// fingers that changed and the fingers down after it, as a TouchEvent does.
export function timeline(commands, width, height) {
  const at = (c, vertical) => (c.share ? c.value * (vertical ? height : width) : c.value);
  const point = (x, y) => ({ x: at(x, false), y: height - at(y, true) });
  const steps = [];
  for (const c of commands) {
    if (c.kind === 'tap') {
      steps.push({ frame: c.frame, finger: 0, what: 'down', p: point(c.x0, c.y0) });
      steps.push({ frame: c.frame + 3, finger: 0, what: 'up', p: point(c.x0, c.y0) });
    } else if (c.kind === 'drag') {
      const a = point(c.x0, c.y0), b = point(c.x1, c.y1);
      steps.push({ frame: c.frame, finger: c.finger, what: 'down', p: a });
      for (let i = 1; i <= c.frames; ++i) {
        const t = i / c.frames;
        steps.push({ frame: c.frame + i, finger: c.finger, what: 'move', p: { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t } });
      }
      steps.push({ frame: c.frame + c.frames + 1, finger: c.finger, what: 'up', p: b });
    } else if (['down', 'move', 'up'].includes(c.kind)) {
      steps.push({ frame: c.frame, finger: c.finger, what: c.kind, p: point(c.x0, c.y0) });
    }
  }
  steps.sort((a, b) => a.frame - b.frame); // stable: a frame's events keep their order
  const down = new Map();
  const list = () => [...down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y }));
  return steps.map((s) => {
    const changed = [{ id: s.finger, x: s.p.x, y: s.p.y }];
    if (s.what === 'up') down.delete(s.finger);
    else down.set(s.finger, s.p);
    const type = s.what === 'down' ? 'touchstart' : s.what === 'move' ? 'touchmove' : 'touchend';
    return { frame: s.frame, type, changed, touches: list() };
  });
}
