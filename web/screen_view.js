// The PC screen on the page: the program's pictures drawn on a canvas of
// their own size (640x400 in text mode, 640x480 in graphics), which the
// browser enlarges pixel for pixel (image-rendering: pixelated) in a black
// 4:3 frame as large as the room allows: a whole number of device pixels
// per screen pixel where that fills at least 90 % of the room, the room
// exactly otherwise. Re-fitted on every resize and on every change of the
// device pixel ratio (browser zoom).
//
// The room is the width of the screen's place inside its padding, and the
// height of the window below the place's top, less the place's padding and
// what must stay in sight under it: the status line and the page's bottom
// margin.

const frameWidth = 640;
const frameHeight = 480;
const wholeScaleShare = 0.9;
// The least height the screen takes, in CSS pixels, however short the window.
const leastFrameHeight = 120;

export class ScreenView {
  constructor({canvas, frame, room, below, bottom}) {
    this.canvas = canvas;
    this.bottom = bottom;
    this.frame = frame;
    this.room = room;
    this.below = below;
    this.context = canvas.getContext('2d');
    this.fitted = null;          // {deviceScale, roomWidth, roomHeight}
    this.resultsPicture = null;  // the last graphics picture, for "Save PNG"
    const refit = new ResizeObserver(() => this.fit());
    refit.observe(room);
    refit.observe(below);
    window.addEventListener('resize', () => this.fit());
    this.watchPixelRatio();
    this.fit();
  }

  // Browser zoom changes the device pixel ratio, which a media query on the
  // present ratio hears of.
  watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      this.fit();
      this.watchPixelRatio();
    }, {once: true});
  }

  // Palette indices, row by row, of a picture of `width` x `height`; the 16
  // colours as red, green, blue bytes; the area of the picture that is new.
  show(indices, width, height, palette, graphics, area) {
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.fit();
    }
    const image = this.context.createImageData(area.width, area.height);
    const rgba = image.data;
    for (let y = 0; y < area.height; ++y) {
      const from = (area.y + y) * width + area.x;
      for (let x = 0; x < area.width; ++x) {
        const colour = 3 * (indices[from + x] & 15);
        const at = 4 * (y * area.width + x);
        rgba[at] = palette[colour];
        rgba[at + 1] = palette[colour + 1];
        rgba[at + 2] = palette[colour + 2];
        rgba[at + 3] = 255;
      }
    }
    this.context.putImageData(image, area.x, area.y);
    if (graphics) {
      this.resultsPicture = this.context.getImageData(0, 0, width, height);
    }
  }

  forgetResults() {
    this.resultsPicture = null;
  }

  // The last results screen as a PNG file.
  resultsPng() {
    const still = document.createElement('canvas');
    still.width = this.resultsPicture.width;
    still.height = this.resultsPicture.height;
    still.getContext('2d').putImageData(this.resultsPicture, 0, 0);
    return new Promise((resolve) => still.toBlob(resolve, 'image/png'));
  }

  fit() {
    const ratio = window.devicePixelRatio || 1;
    const padding = (element, side) => parseFloat(getComputedStyle(element)[`padding${side}`]);
    const roomWidth = this.room.clientWidth - padding(this.room, 'Left') - padding(this.room, 'Right');
    const roomTop = this.room.getBoundingClientRect().top + window.scrollY + padding(this.room, 'Top');
    const roomHeight = Math.max(window.innerHeight - roomTop - padding(this.room, 'Bottom') -
      this.below.offsetHeight - padding(this.bottom, 'Bottom'), leastFrameHeight);
    const filling = Math.min(roomWidth / frameWidth, roomHeight / frameHeight);
    const whole = Math.floor(filling * ratio);
    const scale = whole >= 1 && whole >= wholeScaleShare * filling * ratio ? whole / ratio : filling;
    this.frame.style.width = `${frameWidth * scale}px`;
    this.frame.style.height = `${frameHeight * scale}px`;
    this.canvas.style.width = `${this.canvas.width * scale}px`;
    this.canvas.style.height = `${this.canvas.height * scale}px`;
    // What stays in sight under the screen lines up with it.
    this.below.style.maxWidth = this.frame.style.width;
    this.fitted = {deviceScale: scale * ratio, roomWidth, roomHeight};
    this.alignToPixels();
  }

  // The frame moved to the next whole pixel, right and down, so that every
  // screen pixel covers whole device pixels: the browser puts a box that
  // starts between two pixels on one of them, which would cut a row or a
  // column of the screen's pixels short.
  alignToPixels() {
    this.frame.style.left = '0';
    this.frame.style.top = '0';
    const {left, top} = this.frame.getBoundingClientRect();
    const shift = (at) => Math.ceil(at) - at;
    this.frame.style.left = `${shift(left + window.scrollX)}px`;
    this.frame.style.top = `${shift(top + window.scrollY)}px`;
  }
}
