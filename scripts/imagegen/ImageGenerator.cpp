// Draws every image the plug-in embeds. Run by the configure step:
//   ovf_image_generator <framework dir> <product dir> <text font> <condensed bold font>
// Files are rewritten only when their content changes, so a configure that
// draws the same pictures again does not force the resources to rebuild.

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{

// Opaque colours, alpha first. logoDrawingA writes lightText and accent out again as #e0e0e0 and
// #f0c030, so a change here has to be repeated there.
const juce::Colour lightText (0xffe0e0e0);
const juce::Colour dimText (0xff8c8c8c);
const juce::Colour accent (0xfff0c030);

// Gives null for a file that is missing, unreadable or empty. main tests for that before it draws,
// so the drawing functions can take their typefaces as present.
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || data.getSize() == 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

// True means that the file now holds the content, whether written or already matching. An existing
// file that cannot be read counts as changed and is written again.
bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& content)
{
    juce::MemoryBlock existing;
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == content)
        return true;
    return file.replaceWithData (content.getData(), content.getSize());
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // The PNG is encoded in memory first, because writeIfChanged compares the finished file bytes
    // and not the pixels.
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, stream))
        return false;
    return writeIfChanged (file, stream.getMemoryBlock());
}

bool writeText (const juce::String& text, const juce::File& file)
{
    juce::MemoryBlock block (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return writeIfChanged (file, block);
}

/** The maker's emblem: two overlapping rings, a stereo image seen from above. */
void drawEmblem (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    // The emblem is a centred square with all its sizes taken from the shorter side. An area of
    // 100 by 84 at x 206 gives side 84, starting at x 214.
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    const auto square = area.withSizeKeepingCentre (side, side);
    const auto ringSize = side * 0.68f;
    const auto stroke = juce::jmax (1.5f, side * 0.07f);
    g.setColour (colour);
    // Each ring is inset by one stroke width, since a stroke spreads to both sides of its outline.
    // With side 62 the stroke is 4.34: the left ring spans 4.34 to 46.5 and the right one 15.5 to
    // 57.66, so they overlap around the centre at 31.
    g.drawEllipse (square.withSize (ringSize, ringSize).translated (stroke, (side - ringSize) * 0.5f),
                   stroke);
    g.setColour (colour.withMultipliedAlpha (0.6f));
    g.drawEllipse (
        square.withSize (ringSize, ringSize).translated (side - ringSize - stroke, (side - ringSize) * 0.5f),
        stroke);
    g.setColour (accent);
    g.fillEllipse (square.withSizeKeepingCentre (side * 0.14f, side * 0.14f));
}

void drawText (juce::Graphics& g, juce::Typeface::Ptr face, float height, const juce::String& text,
               juce::Rectangle<int> area, juce::Colour colour, float extraKerning = 0.0f,
               juce::Justification justification = juce::Justification::centred)
{
    // The extra kerning is a fraction of the font height: 0.25 at height 46 adds 11.5 pixels after
    // each letter.
    g.setFont (juce::Font (face).withHeight (height).withExtraKerningFactor (extraKerning));
    g.setColour (colour);
    // One line at most. Text too wide for its area is squeezed to as little as half its width, and
    // what still does not fit is cut off with an ellipsis.
    g.drawFittedText (text, area, justification, 1, 0.5f);
}

juce::Image blank (int width, int height)
{
    // The last argument clears the pixels to transparent. Without it their content is undefined,
    // and the logos and buttons do not paint their whole image.
    return juce::Image (juce::Image::ARGB, width, height, true);
}

juce::Image logoA (juce::Typeface::Ptr text)
{
    auto image = blank (650, 70);
    juce::Graphics g (image);
    drawEmblem (g, {4.0f, 4.0f, 62.0f, 62.0f}, lightText);
    drawText (g, text, 46.0f, "ORVANE", {84, 0, 566, 70}, lightText, 0.25f, juce::Justification::centredLeft);
    return image;
}

juce::Image logoB (juce::Typeface::Ptr text)
{
    auto image = blank (513, 150);
    juce::Graphics g (image);
    drawEmblem (g, {206.0f, 6.0f, 100.0f, 84.0f}, lightText);
    drawText (g, text, 44.0f, "ORVANE", {0, 92, 513, 54}, lightText, 0.3f);
    return image;
}

juce::String svgDocument (int width, int height, const juce::String& body)
{
    // The view box matches the picture's size, so the body's coordinates are pixels at natural
    // size. The body goes in unescaped and has to be valid SVG.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           juce::String (width) + "\" height=\"" + juce::String (height) + "\" viewBox=\"0 0 " +
           juce::String (width) + " " + juce::String (height) + "\">\n" + body + "</svg>\n";
}

/** The emblem as a drawing, for windows that scale it freely. */
juce::String logoDrawingA()
{
    juce::String body;
    // Both rings stand 46 units from the centre at 252, which is half of the width 504, and y 76
    // is half of the height 152. A different document size needs new centres.
    body << "  <circle cx=\"206\" cy=\"76\" r=\"58\" fill=\"none\" stroke=\"#e0e0e0\" stroke-width=\"10\"/>\n"
         << "  <circle cx=\"298\" cy=\"76\" r=\"58\" fill=\"none\" stroke=\"#e0e0e0\" stroke-opacity=\"0.6\" "
            "stroke-width=\"10\"/>\n"
         << "  <circle cx=\"252\" cy=\"76\" r=\"12\" fill=\"#f0c030\"/>\n";
    return svgDocument (504, 152, body);
}

/** A path as SVG path data, coordinates to two decimals. */
juce::String svgPathData (const juce::Path& path)
{
    auto number = [] (float value) { return juce::String (value, 2); };
    juce::String data;

    for (juce::Path::Iterator it (path); it.next();)
    {
        // Upper-case letters make the coordinates absolute, as the path stores them. They also
        // separate the commands: a move to (1, 2) and a line to (3, 4) become M1.00 2.00L3.00
        // 4.00.
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                data << "M" << number (it.x1) << " " << number (it.y1);
                break;
            case juce::Path::Iterator::lineTo:
                data << "L" << number (it.x1) << " " << number (it.y1);
                break;
            case juce::Path::Iterator::quadraticTo:
                data << "Q" << number (it.x1) << " " << number (it.y1) << " " << number (it.x2) << " "
                     << number (it.y2);
                break;
            case juce::Path::Iterator::cubicTo:
                data << "C" << number (it.x1) << " " << number (it.y1) << " " << number (it.x2) << " "
                     << number (it.y2) << " " << number (it.x3) << " " << number (it.y3);
                break;
            case juce::Path::Iterator::closePath:
                data << "Z";
                break;
        }
    }

    return data;
}

/** The maker's name as a word mark, the glyph outlines in black (the loader
    turns its black into white), as large as the view box allows. */
juce::String logoDrawingB (juce::Typeface::Ptr text)
{
    constexpr int width = 1613, height = 186;
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (text).withHeight (100.0f), "Pellicott", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    // The margins of 24 and 20 leave 1565 by 146 units. The true keeps the letters' proportions,
    // so the tighter direction sets the scale and the outline is centred in the other.
    outline.applyTransform (outline.getTransformToScaleToFit (
        juce::Rectangle<float> ((float) width, (float) height).reduced (24.0f, 20.0f), true));
    return svgDocument (width, height, "  <path fill=\"#000000\" d=\"" + svgPathData (outline) + "\"/>\n");
}

juce::Image background()
{
    auto image = blank (960, 374);
    juce::Graphics g (image);
    g.setGradientFill (
        juce::ColourGradient::vertical (juce::Colour (0xff2c2b30), 0.0f, juce::Colour (0xff121214), 374.0f));
    g.fillAll();
    g.setColour (juce::Colours::white.withAlpha (0.025f));
    for (int y = 0; y < 374; y += 3)
        g.fillRect (0, y, 960, 1);
    // A round glow centred at (480, 120). The second point lies 300 pixels below the first, and
    // that distance is the radius at which the white has faded out.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.08f), 480.0f, 120.0f,
                                             juce::Colours::transparentWhite, 480.0f, 420.0f, true));
    g.fillAll();
    return image;
}

juce::Image splashScreen (juce::Typeface::Ptr text, juce::Typeface::Ptr condensed)
{
    auto image = blank (781, 332);
    juce::Graphics g (image);
    g.setGradientFill (
        juce::ColourGradient::vertical (juce::Colour (0xff302e33), 0.0f, juce::Colour (0xff101012), 332.0f));
    // Only the rounded shape is painted, so the corners outside it stay transparent.
    g.fillRoundedRectangle (image.getBounds().toFloat(), 12.0f);
    drawEmblem (g, {340.0f, 40.0f, 100.0f, 90.0f}, lightText);
    drawText (g, condensed, 72.0f, "VEXAMOND SOLA", {0, 140, 781, 90}, lightText, 0.08f);
    drawText (g, text, 22.0f, "ORVANE", {0, 250, 781, 40}, dimText, 0.3f);
    return image;
}

juce::Image loadingLogo (juce::Typeface::Ptr face, const juce::String& name, bool withEmblem)
{
    auto image = blank (172, 47);
    juce::Graphics g (image);
    auto area = image.getBounds();
    // removeFromLeft also shortens area, so with the emblem the name is centred in the remaining
    // 125 pixels and without it in all 172.
    if (withEmblem)
        drawEmblem (g, area.removeFromLeft (47).reduced (4).toFloat(), lightText);
    drawText (g, face, 28.0f, name, area, lightText, 0.15f);
    return image;
}

juce::Image wordMark (juce::Typeface::Ptr condensed)
{
    auto image = blank (167, 27);
    juce::Graphics g (image);
    drawText (g, condensed, 28.0f, "VEXAMOND", image.getBounds(), lightText, 0.12f);
    return image;
}

/** A button strip: the released face in the upper half, the lit face below. */
juce::Image twoStateButton (int width, juce::Typeface::Ptr condensed, const juce::String& label)
{
    // State 0 takes rows 0 to 28 and state 1 rows 29 to 57, so whoever shows the strip has to
    // split it at half its height.
    constexpr int stateHeight = 29;
    auto image = blank (width, 2 * stateHeight);
    juce::Graphics g (image);
    for (int state = 0; state < 2; ++state)
    {
        const bool on = state == 1;
        const auto face =
            juce::Rectangle<int> (0, state * stateHeight, width, stateHeight).reduced (2).toFloat();
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (on ? 0xff3c3a3f : 0xff333237),
                                                           face.getY(), juce::Colour (0xff1c1c1f),
                                                           face.getBottom()));
        g.fillRoundedRectangle (face, 4.0f);
        g.setColour (juce::Colour (on ? 0xff6a6a70 : 0xff48484d));
        g.drawRoundedRectangle (face.reduced (0.5f), 4.0f, 1.0f);

        const auto lamp = juce::Rectangle<float> (face.getX() + 8.0f, face.getCentreY() - 4.0f, 8.0f, 8.0f);
        if (on)
        {
            // The gradient reaches zero 10 pixels from the lamp's centre, and the filled circle
            // has that same radius, 4 plus 6, so the glow ends without a visible edge. The lamp
            // itself is painted over it afterwards.
            g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.5f), lamp.getCentre(),
                                                     accent.withAlpha (0.0f),
                                                     lamp.getCentre().translated (10, 0), true));
            g.fillEllipse (lamp.expanded (6.0f));
        }
        g.setColour (on ? accent : accent.withBrightness (0.2f));
        g.fillEllipse (lamp);

        auto textArea = face.toNearestInt().withTrimmedLeft (22).withTrimmedRight (4);
        drawText (g, condensed, 17.0f, label, textArea, on ? lightText : dimText, 0.06f);
    }
    return image;
}

} // namespace

int main (int argc, char* argv[])
{
    // argv[0] is the program itself, so five means the four arguments of the usage line. Exit code
    // 2 marks a wrong call, 1 a failure at work.
    if (argc != 5)
    {
        std::cerr
            << "usage: ovf_image_generator <framework dir> <product dir> <text font> <condensed bold font>\n";
        return 2;
    }

    const juce::File frameworkDir (juce::String::fromUTF8 (argv[1]));
    const juce::File productDir (juce::String::fromUTF8 (argv[2]));
    auto text = loadTypeface (juce::File (juce::String::fromUTF8 (argv[3])));
    auto condensed = loadTypeface (juce::File (juce::String::fromUTF8 (argv[4])));
    if (text == nullptr || condensed == nullptr)
    {
        std::cerr << "ovf_image_generator: cannot read the fonts\n";
        return 1;
    }
    if (! frameworkDir.createDirectory() || ! productDir.createDirectory())
    {
        std::cerr << "ovf_image_generator: cannot create the output folders\n";
        return 1;
    }

    // The PNG pictures are all drawn here, in memory, before the first one is written. Their file
    // names matter elsewhere: background.png is looked up as "background_png".
    const std::pair<juce::File, juce::Image> images[] = {
        {frameworkDir.getChildFile ("logo_a.png"), logoA (text)},
        {frameworkDir.getChildFile ("logo_b.png"), logoB (text)},
        {productDir.getChildFile ("background.png"), background()},
        {productDir.getChildFile ("splash_screen.png"), splashScreen (text, condensed)},
        {productDir.getChildFile ("LoadingOrvane.png"), loadingLogo (text, "ORVANE", true)},
        {productDir.getChildFile ("LoadingDsq.png"), loadingLogo (condensed, "PELLICOTT", false)},
        {productDir.getChildFile ("vexamond.png"), wordMark (condensed)},
        {productDir.getChildFile ("btn_inputrouting.png"), twoStateButton (145, condensed, "INPUT ROUTING")},
        {productDir.getChildFile ("btn_LFO.png"), twoStateButton (127, condensed, "LFO")},
        {productDir.getChildFile ("btn_bassbypass.png"), twoStateButton (127, condensed, "BASS BYPASS")},
        {productDir.getChildFile ("btn_effect.png"), twoStateButton (111, condensed, "EFFECT")},
    };

    bool ok = true;
    // The write stands to the left of && so that it still runs after an earlier failure; one bad
    // file does not keep the others from being written.
    for (const auto& [file, image] : images)
        ok = writePng (image, file) && ok;
    ok = writeText (logoDrawingA(), frameworkDir.getChildFile ("logo_a.svg")) && ok;
    ok = writeText (logoDrawingB (text), frameworkDir.getChildFile ("logo_b.svg")) && ok;

    if (! ok)
        std::cerr << "ovf_image_generator: cannot write every image\n";
    return ok ? 0 : 1;
}
