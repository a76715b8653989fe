// The program and bank records of the VST 2.4 .fxp/.fxb file format. JUCE's
// VST3 wrapper writes and reads a bank record in front of its state when the
// VST3 plug-in stands in for a VST2 one; FST does not declare these records.
// All multi-byte fields are big-endian in the file; the callers swap them.
// This header is included inside a namespace, so it includes nothing itself.
#pragma once

struct fxProgram
{
    int chunkMagic; // 'CcnK'
    int byteSize;   // size of this record minus chunkMagic and byteSize
    int fxMagic;    // 'FxCk' (parameters) or 'FPCh' (opaque chunk)
    int version;
    int fxID; // the plug-in's unique id
    int fxVersion;
    int numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    int chunkMagic; // 'CcnK'
    int byteSize;   // size of this record minus chunkMagic and byteSize
    int fxMagic;    // 'FxBk' (programs) or 'FBCh' (opaque chunk)
    int version;
    int fxID; // the plug-in's unique id
    int fxVersion;
    int numPrograms;
    int currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};
