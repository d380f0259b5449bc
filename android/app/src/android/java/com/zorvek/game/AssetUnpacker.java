package com.zorvek.game;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * The game reads its assets as files: the APK's "GameMain" folder is copied into the app's files
 * once per app version, into a new folder that replaces the old one only when complete.
 */
final class AssetUnpacker {
    private static final String ROOT = "GameMain";

    private AssetUnpacker() {}

    /** The folder that the game's "Assets/" paths stand for. */
    static File unpack(Context context) {
        final File target = new File(context.getFilesDir(), "assets");
        final File stamp = new File(target, "version");
        final String version = version(context);
        if (version.equals(read(stamp))) return target;
        final File fresh = new File(context.getFilesDir(), "assets.new");
        try {
            delete(fresh);
            copy(context.getAssets(), ROOT, new File(fresh, ROOT));
            try (OutputStream out = new FileOutputStream(new File(fresh, "version"))) {
                out.write(version.getBytes(StandardCharsets.UTF_8));
            }
            delete(target);
            if (!fresh.renameTo(target)) throw new IOException("can not move " + fresh + " to " + target);
        } catch (IOException error) {
            throw new IllegalStateException("The game's assets can not be unpacked", error);
        }
        return target;
    }

    private static void copy(AssetManager assets, String path, File to) throws IOException {
        final String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("can not make " + to);
            for (String child : children) copy(assets, path + "/" + child, new File(to, child));
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
            final byte[] buffer = new byte[64 * 1024];
            for (int read = in.read(buffer); read > 0; read = in.read(buffer)) out.write(buffer, 0, read);
        }
    }

    private static void delete(File file) {
        final File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) delete(child);
        }
        if (file.exists() && !file.delete()) file.deleteOnExit();
    }

    private static String read(File file) {
        if (!file.isFile()) return "";
        try (InputStream in = new FileInputStream(file)) {
            final byte[] bytes = new byte[(int) file.length()];
            final int read = in.read(bytes);
            return read > 0 ? new String(bytes, 0, read, StandardCharsets.UTF_8) : "";
        } catch (IOException error) {
            return "";
        }
    }

    @SuppressWarnings("deprecation")
    private static String version(Context context) {
        try {
            final PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return info.versionCode + "/" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException error) {
            return "";
        }
    }
}
