"""Sprite description files (XML) and the sprite-handle table.

A plain sprite names its image, its rectangle (place and size) and its
depth; an animated one adds its sheet's frames as rectangles and starts its
animation when it is read. A smaller Z is drawn nearer the viewer."""

from xml.sax.saxutils import escape, quoteattr


def _rect(name, x, y, w, h):
    return '<%s x="%d" y="%d" w="%d" h="%d"></%s>' % (name, x, y, w, h, name)


def sprite(image_file, x, y, w, h, z, alpha=255):
    return ('<Sprite type="sprite_base">\n'
            '  <ImageFilename>%s</ImageFilename>\n'
            '  %s\n'
            '  <Z>%d</Z>\n'
            '  <Alpha>%d</Alpha>\n'
            '</Sprite>\n') % (escape(image_file), _rect("ImageRect", x, y, w, h), z, alpha)


def animated_sprite(image_file, x, y, frame_w, frame_h, z, animation, frames, frame_ms, loop):
    """A sheet of frames side by side; the animation starts when read."""
    lines = ['<Sprite type="sprite_animated">',
             '  <ImageFilename>%s</ImageFilename>' % escape(image_file),
             '  ' + _rect("ImageRect", x, y, frame_w, frame_h),
             '  <Z>%d</Z>' % z,
             '  <Alpha>255</Alpha>',
             '  <CurrentAnimation>%s</CurrentAnimation>' % escape(animation),
             '  <CurrentFrame>0</CurrentFrame>',
             '  <MiniumUpdateTime>250</MiniumUpdateTime>',
             '  <Play>1</Play>',
             '  <TimeMultiply>1</TimeMultiply>',
             '  <Animation name=%s loop="%d">' % (quoteattr(animation), 1 if loop else 0)]
    for k in range(frames):
        lines += ['    <Frame type="frame_rect">',
                  '      ' + _rect("Rect", k * frame_w, 0, frame_w, frame_h),
                  '      <FrameLength>%d</FrameLength>' % frame_ms,
                  '    </Frame>']
    lines += ['  </Animation>', '</Sprite>', '']
    return "\n".join(lines)


def text_sprite(x, y, w, h, z, font_file):
    """A text sprite that makes its own surfaces at its size."""
    return ('<Sprite type="sprite_text">\n'
            '  %s\n'
            '  <Z>%d</Z>\n'
            '  <Alpha>255</Alpha>\n'
            '  <FontStartPosition x="2" y="2"></FontStartPosition>\n'
            '  %s\n'
            '  <Text></Text>\n'
            '  <FontFile>%s</FontFile>\n'
            '</Sprite>\n') % (_rect("ImageRect", x, y, w, h), z, _rect("FontRect", 0, 0, w, h),
                              escape(font_file))


def handle_table(entries):
    """The sprite-handle table: entries of (handle, sprite file)."""
    lines = ["<GfxFactory>"]
    for handle, file_name in sorted(entries):
        lines.append('  <Sprite handle="%d" sprite_file=%s></Sprite>' % (handle, quoteattr(file_name)))
    lines += ["</GfxFactory>", ""]
    return "\n".join(lines)
